/*
 * Checks a ChannelTest channel's running statistics. UpdateStatistics folds each reading into a
 * count, extremes, a mean and a sum of squared deviations, and StdDeviation, PtpStability and
 * RmsStability are derived from those. Feed passes a raw reading through the plugged head.
 * UpdateFrequency turns the samples counted in the open window into a rate once the fixture clock
 * has moved far enough, and ResetStatistics clears everything, including that window.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "ChannelFixture.h"

using StatisticsTest = ChannelTest;

// Mean 2; squared deviations 1 + 0 + 1 = 2; the deviation divides by the count: sqrt(2/3) ≈
// 0.8165. PtpStability is (3 − 1) / 2 × 100 = 100 and RmsStability is 0.8165 / 2 × 100 ≈ 40.8248.
TEST_F(StatisticsTest, OneTwoThree)
{
    for (float value : {1.0f, 2.0f, 3.0f}) {
        m_channel.UpdateStatistics(value);
    }
    EXPECT_EQ(m_channel.m_nAvgCount, 3);
    EXPECT_DOUBLE_EQ(m_channel.m_dMax, 3.0);
    EXPECT_DOUBLE_EQ(m_channel.m_dMin, 1.0);
    EXPECT_DOUBLE_EQ(m_channel.m_dAverage, 2.0);
    EXPECT_DOUBLE_EQ(m_channel.m_dSquaredDeviations, 2.0);
    EXPECT_NEAR(m_channel.StdDeviation(), std::sqrt(2.0 / 3.0), 1e-12);
    EXPECT_DOUBLE_EQ(m_channel.PtpStability(), 100.0);
    EXPECT_NEAR(m_channel.RmsStability(), 40.8248, 1e-4);
}

// A steady reading has no spread at all, however long it lasts and whatever its size; a
// small spread on a large reading is kept to its own digits.
TEST_F(StatisticsTest, SpreadIsExactForSteadyAndNarrowReadings)
{
    // Every count is even, so low and high come equally often, the mean lies halfway and the
    // population deviation is exactly half their difference.
    const struct {
        float fLow;
        float fHigh;  // the readings alternate between the two
        int nSamples;
    } cases[] = {
        {0.5e-3f, 0.5e-3f, 1'000'000},   {0.1f, 0.1f, 1'000'000},
        {1.7e-9f, 1.7e-9f, 1000},        {123.456f, 123.456f, 1'000'000},
        {1000.0f, 1000.001f, 1'000'000}, {2.5e-3f, 2.5e-3f * (1.0f + 1e-6f), 100'000},
    };
    for (const auto& c : cases) {
        m_channel.ResetStatistics();
        for (int n = 0; n < c.nSamples; ++n) {
            m_channel.UpdateStatistics(n % 2 == 0 ? c.fLow : c.fHigh);
        }
        // Worked from the float values in double, so 1000.001f is taken as the float it really is,
        // not as 1000.001.
        const double dHalfSpread =
            (static_cast<double>(c.fHigh) - static_cast<double>(c.fLow)) / 2.0;
        const double dMean = static_cast<double>(c.fLow) + dHalfSpread;
        // The tolerance scales with the spread; for a steady reading it is zero, so any rounding
        // left in the running sums fails.
        EXPECT_NEAR(m_channel.StdDeviation(), dHalfSpread, dHalfSpread * 1e-6) << c.fLow;
        EXPECT_NEAR(m_channel.RmsStability(), dHalfSpread / dMean * 100.0,
                    dHalfSpread / dMean * 1e-4)
            << c.fLow;
        if (c.fLow == c.fHigh) {
            EXPECT_EQ(m_channel.StdDeviation(), 0.0) << c.fLow;
            EXPECT_EQ(m_channel.RmsStability(), 0.0) << c.fLow;
            EXPECT_EQ(m_channel.PtpStability(), 0.0) << c.fLow;
            EXPECT_EQ(m_channel.m_dAverage, static_cast<double>(c.fLow)) << c.fLow;
        }
    }
}

// Max must start below any reading for a negative first sample to become it; max − min = 0 then
// gives zero stability.
TEST_F(StatisticsTest, AFirstNegativeSampleIsBothExtremesWithZeroStability)
{
    m_channel.UpdateStatistics(-5.0f);
    EXPECT_DOUBLE_EQ(m_channel.m_dMax, -5.0);
    EXPECT_DOUBLE_EQ(m_channel.m_dMin, -5.0);
    EXPECT_DOUBLE_EQ(m_channel.m_dAverage, -5.0);
    EXPECT_DOUBLE_EQ(m_channel.PtpStability(), 0.0);
    EXPECT_DOUBLE_EQ(m_channel.RmsStability(), 0.0);
}

// Over-range samples count towards the rate but not into the statistics.
TEST_F(StatisticsTest, AnOverRangeSampleIsCountedByTheFrequencyOnly)
{
    CTestHead(kPowerHead).PlugInto(m_channel);
    // Raw 2048 is zero power; the offset, subtracted last, makes it read 1 and then 3.
    m_channel.m_fOffset = -1.0f;
    Feed(2048);
    // The over-range reading: it adds to m_nFreqSamples only, so the count is 2, the mean (1 + 3)
    // / 2 = 2 and the max 3.
    Feed(4095);
    m_channel.m_fOffset = -3.0f;
    Feed(2048);
    EXPECT_EQ(m_channel.m_nAvgCount, 2);
    EXPECT_DOUBLE_EQ(m_channel.m_dAverage, 2.0);
    EXPECT_DOUBLE_EQ(m_channel.m_dMax, 3.0);
    EXPECT_EQ(m_channel.m_nFreqSamples, 3);
}

// The rate is samples over the elapsed seconds once two have passed: 150 in 2 s gives 75 Hz and 40
// in 4 s gives 10 Hz, while 500 in 2 s gives 250 Hz times the calibration. A closed window
// restarts its count at 0.
TEST_F(StatisticsTest, FrequencyWindowsCloseAfterTwoWholeSeconds)
{
    const struct {
        int nSamples;
        double dSeconds;
        double dExpected;
        int nSamplesLeft;  // still counted in the open window
    } cases[] = {
        {500, 2.0, 250 * 0.9846202, 0},  // above 100 Hz the rate calibration applies
        {150, 2.0, 75.0, 0},
        {100, 2.0, 50.0, 0},
        {500, 1.9, 0.0, 500},  // window still open: nothing changes
        {40, 4.0, 10.0, 0},
    };
    CTestHead(kPowerHead).PlugInto(m_channel);
    for (const auto& c : cases) {
        m_channel.ResetStatistics();
        for (int n = 0; n < c.nSamples; ++n) {
            Feed(2048);
        }
        m_clock.AdvanceSeconds(c.dSeconds);
        m_channel.UpdateFrequency();
        EXPECT_NEAR(m_channel.m_dFrequency, c.dExpected, 1e-9)
            << c.nSamples << " in " << c.dSeconds;
        EXPECT_EQ(m_channel.m_nFreqSamples, c.nSamplesLeft);
    }
}

TEST_F(StatisticsTest, ResetRestartsEverythingIncludingTheFrequencyWindow)
{
    CTestHead(kPowerHead).PlugInto(m_channel);
    m_channel.UpdateStatistics(4.0f);
    // 500 samples in 2 s give a non-zero rate, so the next reading leaves m_dAveragePower above 0.
    m_channel.m_nFreqSamples = 500;
    m_clock.AdvanceSeconds(2.0);
    m_channel.UpdateFrequency();
    m_channel.UpdateStatistics(4.0f);
    ASSERT_GT(m_channel.m_dAveragePower, 0.0);

    // The clock moves before the reset, so the window start must be the reset's own time.
    m_clock.AdvanceSeconds(1.0);
    m_channel.ResetStatistics();
    EXPECT_EQ(m_channel.m_nAvgCount, 0);
    EXPECT_DOUBLE_EQ(m_channel.m_dMax, -static_cast<double>(FLT_MAX));
    EXPECT_DOUBLE_EQ(m_channel.m_dMin, static_cast<double>(FLT_MAX));
    EXPECT_DOUBLE_EQ(m_channel.m_dAverage, 0.0);
    EXPECT_DOUBLE_EQ(m_channel.m_dSquaredDeviations, 0.0);
    EXPECT_DOUBLE_EQ(m_channel.StdDeviation(), 0.0);
    EXPECT_DOUBLE_EQ(m_channel.m_dAveragePower, 0.0);
    EXPECT_DOUBLE_EQ(m_channel.m_dFrequency, 0.0);
    EXPECT_EQ(m_channel.m_nFreqSamples, 0);
    EXPECT_EQ(m_channel.m_freqWindowStart, m_clock.PerfCounter());

    // The rate stays 0 until a full window has passed since the reset.
    Feed(2048);
    // 1.99 s after the reset the window is still open and the rate keeps its reset 0.
    m_clock.AdvanceSeconds(1.99);
    m_channel.UpdateFrequency();
    EXPECT_DOUBLE_EQ(m_channel.m_dFrequency, 0.0);
}

TEST_F(StatisticsTest, AveragePowerIsTheMeanTimesThePresentFrequency)
{
    // 20 samples in 2 s give 10 Hz, below 100 Hz and so uncalibrated. The rate is set before
    // UpdateStatistics, which gives 0.5 × 10 = 5.
    m_channel.m_nFreqSamples = 20;
    m_clock.AdvanceSeconds(2.0);
    m_channel.UpdateFrequency();  // 10 Hz
    m_channel.UpdateStatistics(0.5f);
    EXPECT_DOUBLE_EQ(m_channel.m_dAveragePower, 5.0);
}
