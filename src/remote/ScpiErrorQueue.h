#pragma once

#include <cstddef>
#include <deque>

#include "remote/ScpiError.h"

// The errors of one connection, oldest first, read one at a time by SYSTem:ERRor?. It holds
// at most its capacity: when it is full, the newest entry becomes -350 "Queue overflow" and
// later errors are lost, so the client learns that it missed some.
//
// It keeps IEEE 488.2's standard event status register too, whose bits are set by the errors
// queued (each by its class) and by *OPC; *ESR? reads and clears it, *CLS clears both.
class CScpiErrorQueue {
public:
    static constexpr size_t kDefaultCapacity = 20;

    // The standard event status register's bits.
    static constexpr int kOperationComplete = 0x01;
    static constexpr int kQueryError = 0x04;
    static constexpr int kDeviceError = 0x08;
    static constexpr int kExecutionError = 0x10;
    static constexpr int kCommandError = 0x20;

    explicit CScpiErrorQueue(size_t nCapacity = kDefaultCapacity);

    void Push(SScpiError error);
    // The oldest entry, taken out; 0,"No error" when there is none.
    SScpiError Pop();
    size_t Count() const { return m_errors.size(); }
    // The queue and the event status register emptied.
    void Clear()
    {
        m_errors.clear();
        m_nEventStatus = 0;
    }

    void SetEvent(int nBits) { m_nEventStatus |= nBits; }
    int EventStatus() const { return m_nEventStatus; }
    // What *ESR? answers: the register, cleared by the reading.
    int TakeEventStatus();

private:
    size_t m_nCapacity;
    std::deque<SScpiError> m_errors;
    int m_nEventStatus = 0;
};
