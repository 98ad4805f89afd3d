#pragma once

#include <cstddef>
#include <deque>

#include "remote/ScpiError.h"

// The errors of one connection, oldest first, read one at a time by SYSTem:ERRor?. It holds
// at most its capacity: when it is full, the newest entry becomes -350 "Queue overflow" and
// later errors are lost, so the client learns that it missed some.
class CScpiErrorQueue {
public:
    static constexpr size_t kDefaultCapacity = 20;

    explicit CScpiErrorQueue(size_t nCapacity = kDefaultCapacity);

    void Push(SScpiError error);
    // The oldest entry, taken out; 0,"No error" when there is none.
    SScpiError Pop();
    size_t Count() const { return m_errors.size(); }
    void Clear() { m_errors.clear(); }

private:
    size_t m_nCapacity;
    std::deque<SScpiError> m_errors;
};
