#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// Every sample a channel converts, handed from the reader thread to the UI thread without
// loss for as long as someone there wants them (a remote client collecting points): a ring of
// fixed size with one producer, the reader under the channel's lock, and one consumer, the UI
// thread, which drains it every few tens of milliseconds. Switched off it costs the sample
// path one relaxed atomic load and keeps nothing.
//
// A full ring drops the new sample and counts it; the sample still spends its sequence
// number, so the loss also shows as a gap where it happened.
class CSampleTap {
public:
    struct SEntry {
        uint64_t nSequence = 0;  // consecutive per channel; a gap: samples lost
        double dTime = 0.0;      // seconds on the channel's clock
        double dValue = 0.0;     // W or J
        bool bOutOfRange = false;  // beyond the measuring range: the value is the scale's end
    };

    // About a second and a half of the link's full rate, for a UI thread held up meanwhile.
    static constexpr size_t kCapacity = 65536;

    CSampleTap() = default;
    CSampleTap(const CSampleTap&) = delete;
    CSampleTap& operator=(const CSampleTap&) = delete;

    // UI thread. Switched on, the tap keeps the samples from now on; what an earlier time on
    // left in the ring is thrown away.
    void SetEnabled(bool bEnabled);
    // The one test the sample path makes.
    bool IsEnabled() const { return m_bEnabled.load(std::memory_order_relaxed); }
    // What arrived since the last call, oldest first, appended to `entries`.
    void Drain(std::vector<SEntry>& entries);
    // The samples dropped on a full ring since the last call.
    uint64_t TakeDropped() { return m_nDropped.exchange(0, std::memory_order_relaxed); }

    // Reader thread, once IsEnabled.
    void Push(double dTime, double dValue, bool bOutOfRange = false);

private:
    static constexpr size_t kMask = kCapacity - 1;
    static_assert((kCapacity & kMask) == 0, "the ring's size is a power of two");

    // Allocated the first time the tap is switched on, and kept: the reader may still be in
    // Push just after it was switched off.
    std::unique_ptr<SEntry[]> m_pRing;
    std::atomic<bool> m_bEnabled{false};
    // Positions count up without wrapping; the slot is the position masked.
    alignas(64) std::atomic<uint64_t> m_nWritten{0};  // the producer's
    alignas(64) std::atomic<uint64_t> m_nRead{0};     // the consumer's
    std::atomic<uint64_t> m_nDropped{0};
    uint64_t m_nSequence = 0;  // the producer's
};
