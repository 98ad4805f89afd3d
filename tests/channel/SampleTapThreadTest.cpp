#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "channel/SampleTap.h"

// The reader thread fills the ring while the UI thread drains it: every sample arrives once,
// in order, with its own value, and none is dropped. The producer holds back when half the
// ring is outstanding, as the real reader does not need to: the test is about what crosses
// between the threads, not about who is faster on a loaded machine.
TEST(SampleTapThreadTest, EverySampleArrivesOnceInOrderWhileDrained)
{
    CSampleTap tap;
    tap.SetEnabled(true);
    // Many times the ring, so that its positions wrap again and again while both sides run.
    constexpr uint64_t kSamples = 40 * CSampleTap::kCapacity;
    std::atomic<uint64_t> nReceived{0};
    std::atomic<bool> bGaveUp{false};

    std::thread producer([&] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (uint64_t i = 0; i < kSamples; ++i) {
            while (i - nReceived.load() >= CSampleTap::kCapacity / 2) {
                if (std::chrono::steady_clock::now() > deadline) {
                    bGaveUp = true;
                    return;
                }
                std::this_thread::yield();
            }
            tap.Push(static_cast<double>(i) * 1e-3, static_cast<double>(i));
        }
    });

    std::vector<CSampleTap::SEntry> entries;
    uint64_t nExpected = 0;
    bool bInOrder = true;
    while (nExpected < kSamples && !bGaveUp) {
        entries.clear();
        tap.Drain(entries);
        for (const CSampleTap::SEntry& entry : entries) {
            bInOrder = bInOrder && entry.nSequence == nExpected &&
                       entry.dValue == static_cast<double>(nExpected) &&
                       entry.dTime == static_cast<double>(nExpected) * 1e-3;
            ++nExpected;
        }
        nReceived = nExpected;
        if (entries.empty()) {
            std::this_thread::yield();
        }
    }
    producer.join();

    EXPECT_FALSE(bGaveUp);
    EXPECT_EQ(nExpected, kSamples);
    EXPECT_TRUE(bInOrder);
    EXPECT_EQ(tap.TakeDropped(), 0u);
}
