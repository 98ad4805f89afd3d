#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "support/WaitFor.h"

// The program's side of the simulated unit's line, opened with plain POSIX calls the way
// the program opens a serial device: raw, no echo, no flow control.
class CSlavePort {
public:
    explicit CSlavePort(const std::string& path);
    ~CSlavePort();
    CSlavePort(const CSlavePort&) = delete;
    CSlavePort& operator=(const CSlavePort&) = delete;

    bool IsOpen() const { return m_nFd >= 0; }
    void Write(std::string_view text);
    // Reads until count bytes have arrived, the line hangs up or the timeout passes.
    std::string Read(size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(3));
    // Writes a command and reads its reply of the given length.
    std::string Ask(std::string_view command, size_t replyLength);
    // Everything that arrives within the duration.
    std::string ReadFor(std::chrono::milliseconds duration);
    // True once a read reports the line gone (end of file or EIO).
    bool IsHungUp() const { return m_bHungUp; }

private:
    int m_nFd = -1;
    bool m_bHungUp = false;
};

// One sample as the unit framed it: channel 1 or 2, or 0 for a pair that fits neither.
struct CDecodedPair {
    int m_nChannel;
    int m_nRaw;
};

// Cuts a stream into pairs from its first byte on; a trailing odd byte is left out.
std::vector<CDecodedPair> DecodePairs(std::string_view stream);
