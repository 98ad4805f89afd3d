/*
 * Moves samples from the two inputs into the output queue through the pair framer, which numbers
 * each pair with its channel (1 or 2) and applies the faults given to SetFaults. AppendDue follows
 * each input's own schedule, while FillTo ignores the schedules and takes samples in turn until it
 * reaches a byte target.
 */
#include "sim/StreamScheduler.h"

#include <optional>

namespace kelvra {

void CStreamScheduler::SetFaults(int badPairEvery, int dropByteEvery)
{
    m_framer.SetFaults(badPairEvery, dropByteEvery);
}

void CStreamScheduler::AppendDue(std::array<CUnitInput, 2>& inputs, double now, COutputQueue& queue)
{
    for (;;) {
        size_t earliest = inputs.size();
        for (size_t i = 0; i < inputs.size(); ++i) {
            const bool due = inputs[i].IsSending() && inputs[i].NextDue() <= now;
            if (due &&
                (earliest == inputs.size() || inputs[i].NextDue() < inputs[earliest].NextDue())) {
                earliest = i;
            }
        }
        if (earliest == inputs.size()) {
            return;
        }
        const std::optional<uint16_t> raw = inputs[earliest].TakeDue(now);
        if (!raw) {
            // An empty pulse has still advanced its input's schedule, so the loop moves on.
            continue;
        }
        if (queue.Size() >= kMaxBacklog) {
            // The sample's schedule has already moved, so the sample is lost rather than delayed.
            ++m_nDiscarded;
            continue;
        }
        m_framer.Append(queue, static_cast<int>(earliest) + 1, *raw);
    }
}

void CStreamScheduler::FillTo(std::array<CUnitInput, 2>& inputs, double now, size_t bytes,
                              COutputQueue& queue)
{
    // Stops after a whole round of inputs gave nothing (none sending, or pulses under the
    // trigger level).
    size_t idle = 0;
    // With two inputs, idle reaching 2 means both gave nothing one after the other.
    while (queue.Size() < bytes && idle < inputs.size()) {
        const size_t index = m_nNextInput;
        // Kept across calls, so alternation resumes where the last call stopped.
        m_nNextInput = (m_nNextInput + 1) % inputs.size();
        CUnitInput& input = inputs[index];
        const std::optional<uint16_t> raw = input.IsSending() ? input.SampleAt(now) : std::nullopt;
        if (!raw) {
            ++idle;
            continue;
        }
        idle = 0;
        m_framer.Append(queue, static_cast<int>(index) + 1, *raw);
    }
}

}  // namespace kelvra
