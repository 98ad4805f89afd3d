#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "sim/OutputQueue.h"
#include "sim/PairFramer.h"
#include "sim/UnitInput.h"

namespace kelvra {

// Decides which samples of the two inputs go into the output queue, and in which order.
class CStreamScheduler {
public:
    void SetFaults(int badPairEvery, int dropByteEvery);
    // Every sample due by now at the inputs' natural rates, in time order across both inputs.
    // While the line is blocked and the queue is full, new samples are lost, as in a unit
    // whose transmit buffer overflows.
    void AppendDue(std::array<CUnitInput, 2>& inputs, double now, COutputQueue& queue);
    // Samples taken now, alternately from the sending inputs, until the queue holds at least
    // bytes: a line filled to its capacity.
    void FillTo(std::array<CUnitInput, 2>& inputs, double now, size_t bytes, COutputQueue& queue);
    // Samples lost to a full queue.
    uint64_t Discarded() const { return m_nDiscarded; }

private:
    static constexpr size_t kMaxBacklog = 65536;

    CPairFramer m_framer;
    size_t m_nNextInput = 0;
    uint64_t m_nDiscarded = 0;
};

}  // namespace kelvra
