/*
 * Tests the sample tap that a channel fills as it converts samples. While enabled, the tap keeps
 * each converted value with its time in seconds and a running sequence number, and Drain hands the
 * kept entries out once. When the ring is full, new samples are dropped and counted, and
 * TakeDropped reports that count once. The fixture plugs in an energy head so that Feed produces
 * converted samples.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ChannelFixture.h"
#include "channel/SampleTap.h"

using SEntry = CSampleTap::SEntry;

namespace {

std::vector<SEntry> DrainAll(CSampleTap& tap)
{
    std::vector<SEntry> entries;
    tap.Drain(entries);
    return entries;
}

}  // namespace

class SampleTapTest : public ChannelTest {
protected:
    // The energy head makes Feed convert; the no-head test replugs to show that nothing converted
    // means nothing kept.
    SampleTapTest() { CTestHead(kEnergyHead).PlugInto(m_channel); }

    CSampleTap& Tap() { return m_channel.SampleTap(); }
};

TEST_F(SampleTapTest, KeepsNothingWhileSwitchedOff)
{
    Feed(2000);
    Feed(3000);
    EXPECT_TRUE(DrainAll(Tap()).empty());
    EXPECT_EQ(Tap().TakeDropped(), 0u);
}

// Advancing the clock 1500 ms gives time 1.5 s, and a further 1 ms gives 1.501 s. Each value
// equals the channel's m_fValue after its Feed, and consecutive sequence numbers differ by one.
TEST_F(SampleTapTest, KeepsEveryConvertedSampleWithItsTimeAndValue)
{
    Tap().SetEnabled(true);
    m_clock.AdvanceMs(1500.0);
    Feed(4095);
    const float fFirst = m_channel.m_fValue;
    m_clock.AdvanceMs(1.0);
    Feed(2048);
    const float fSecond = m_channel.m_fValue;

    const std::vector<SEntry> entries = DrainAll(Tap());
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].nSequence + 1, entries[1].nSequence);
    EXPECT_DOUBLE_EQ(entries[0].dTime, 1.5);
    EXPECT_DOUBLE_EQ(entries[1].dTime, 1.501);
    EXPECT_EQ(entries[0].dValue, fFirst);
    EXPECT_EQ(entries[1].dValue, fSecond);
    EXPECT_TRUE(DrainAll(Tap()).empty()) << "a drained sample is handed out once";
}

// A channel without a head converts nothing, so it hands nothing on either.
TEST_F(SampleTapTest, SamplesTheChannelDoesNotConvertAreNotKept)
{
    CTestHead(kNoHead).PlugInto(m_channel);
    Tap().SetEnabled(true);
    Feed(2000);
    EXPECT_TRUE(DrainAll(Tap()).empty());
}

// Of three samples, the middle one is fed while the tap is off. Only the third is kept, and its
// number 1 shows that a sample fed while off uses no number.
TEST_F(SampleTapTest, SwitchedOffAndOnAgainStartsWithTheNewSamples)
{
    Tap().SetEnabled(true);
    Feed(1000);
    Tap().SetEnabled(false);
    Feed(1100);
    Tap().SetEnabled(true);
    Feed(1200);

    const std::vector<SEntry> entries = DrainAll(Tap());
    ASSERT_EQ(entries.size(), 1u);
    // Samples nobody wanted are no loss: the numbers go on without a gap.
    EXPECT_EQ(entries[0].nSequence, 1u);
}

// Pushing kCapacity + 5 samples keeps the first kCapacity, numbered 0 to kCapacity - 1, and drops
// the last 5. Dropped samples still use up numbers, so the next push is numbered kCapacity + 5,
// leaving a gap of five.
TEST(SampleTapOverflowTest, AFullRingDropsAndCountsTheNewSamplesLeavingAGap)
{
    CSampleTap tap;
    tap.SetEnabled(true);
    const uint64_t nExtra = 5;
    for (uint64_t i = 0; i < CSampleTap::kCapacity + nExtra; ++i) {
        tap.Push(static_cast<double>(i), static_cast<double>(i));
    }
    const std::vector<SEntry> kept = DrainAll(tap);
    ASSERT_EQ(kept.size(), CSampleTap::kCapacity);
    EXPECT_EQ(kept.back().nSequence, CSampleTap::kCapacity - 1);
    EXPECT_EQ(tap.TakeDropped(), nExtra);
    EXPECT_EQ(tap.TakeDropped(), 0u) << "each loss is told once";

    tap.Push(0.0, 0.0);
    const std::vector<SEntry> after = DrainAll(tap);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].nSequence, CSampleTap::kCapacity + nExtra);
}
