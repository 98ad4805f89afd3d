#pragma once

#include <cstdint>

// Where the sample stream comes from: the serial port in the program, a queue of bytes in
// tests and benchmarks.
class CByteSource {
public:
    virtual ~CByteSource() = default;

    // Number of received bytes waiting to be read.
    virtual uint32_t QueuedBytes() = 0;
    // Reads at most nCount waiting bytes into pBuffer; returns their number, or -1 on failure.
    virtual int ReadData(void* pBuffer, uint32_t nCount) = 0;
};
