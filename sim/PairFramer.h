#pragma once

#include <cstdint>

#include "sim/OutputQueue.h"

namespace kelvra {

// Puts samples on the line as byte pairs: channel 1 as 01hhhhhh 00llllll, channel 2 as
// 11hhhhhh 1xllllll (h: high six bits, l: low six bits of the 12-bit sample). Injects the
// stream faults: every Nth pair as a pair that fits neither channel, or with its second byte
// lost.
class CPairFramer {
public:
    void SetFaults(int badPairEvery, int dropByteEvery);
    void Append(COutputQueue& queue, int channel, uint16_t raw);

private:
    static bool IsNth(uint64_t count, int every) { return every > 0 && count % every == 0; }

    uint64_t m_nPairs = 0;
    int m_nBadPairEvery = 0;
    int m_nDropByteEvery = 0;
};

}  // namespace kelvra
