/*
 * Tests for CDetectorChannel, run through ChannelTest on a hand-driven clock. Feed splits a 12-bit
 * raw reading into its top six and bottom six bits, the form AddSample takes. A sample goes
 * through the plugged-in head's type and range, which choose between the power path (offset
 * binary, no histogram) and the energy path (histogram, scrolling matrix). The graph tests drive
 * OnTimer by hand, and the last test feeds from a second thread while the UI-side calls take the
 * channel's mutex.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <numeric>
#include <thread>

#include "ChannelFixture.h"
#include "channel/MonitorScales.h"

using DetectorChannelTest = ChannelTest;

// m_bActive is set, but IsActive is false while DetectorType is 0: a channel only becomes usable
// once a head has been plugged in. m_dMax starts at -FLT_MAX, so the first counted sample sets it.
TEST_F(DetectorChannelTest, StartsEnabledButUnusableUntilAHeadIsRead)
{
    EXPECT_EQ(m_channel.m_nChannel, 1);
    EXPECT_EQ(m_channel.m_bActive, 1);
    EXPECT_EQ(m_channel.DetectorType(), 0);
    EXPECT_FALSE(m_channel.IsActive());
    EXPECT_EQ(m_channel.m_bAcquiring, 0);
    EXPECT_EQ(m_channel.m_pFile, nullptr);
    EXPECT_TRUE(m_channel.m_strFileName.empty());
    EXPECT_EQ(m_channel.m_series.m_bAutoY, 1);
    EXPECT_EQ(m_channel.m_series.m_bAutoX, 1);
    EXPECT_FLOAT_EQ(m_channel.m_series.m_fMaxY, 1.0f);
    EXPECT_FLOAT_EQ(m_channel.m_series.m_fMinY, 0.0f);
    EXPECT_FLOAT_EQ(m_channel.m_series.m_fSpan, 20.0f);
    EXPECT_TRUE(m_channel.m_series.m_points.empty());
    EXPECT_EQ(m_channel.m_histogram3D.size(), 16384u);
    EXPECT_EQ(std::accumulate(m_channel.m_histogram.begin(), m_channel.m_histogram.end(), 0), 0);
    EXPECT_DOUBLE_EQ(m_channel.m_dMax, -static_cast<double>(FLT_MAX));
    EXPECT_EQ(m_channel.m_perfFrequency, CManualClock::kTicksPerSecond);
    EXPECT_EQ(m_channel.m_nSampleRate, 100);
    EXPECT_EQ(m_channel.m_nSampleRateUnit, 0);
    EXPECT_EQ(m_channel.m_nSamplePeriod, 100000);
    EXPECT_EQ(m_channel.m_nSamplePeriodUnit, 0);
    EXPECT_EQ(m_channel.m_nTotalDuration, 1);
    EXPECT_EQ(m_channel.m_nTotalDurationUnit, 0);
    EXPECT_EQ(m_channel.m_bTimeStamp, 1);
    EXPECT_FLOAT_EQ(m_channel.m_fMultiplier, 1.0f);
    EXPECT_FLOAT_EQ(m_channel.m_fZeroOffset, 0.0f);
}

// Power readings are offset binary around raw 2048; over range is raw 4095 only.
TEST_F(DetectorChannelTest, PowerSamples)
{
    // Power value is raw / 2048 - 1. For example, 3072 gives 1.5 - 1 = 0.5, and 0 gives -1. Raw
    // 4095 still sets m_fValue and m_nRawSample, but it is flagged and left out of the average
    // count.
    const struct {
        int nRaw;
        float fExpected;
        int bOutOfRange;
    } cases[] = {
        {2048, 0.0f, 0},
        {0, -1.0f, 0},
        {4095, 2047.0f / 2048.0f, 1},
        {3072, 0.5f, 0},
    };
    CTestHead(kPowerHead).PlugInto(m_channel);
    for (const auto& c : cases) {
        m_channel.ResetStatistics();
        Feed(c.nRaw);
        EXPECT_FLOAT_EQ(m_channel.m_fValue, c.fExpected) << c.nRaw;
        EXPECT_EQ(m_channel.m_bOutOfRange, c.bOutOfRange) << c.nRaw;
        EXPECT_EQ(m_channel.m_nAvgCount, 1 - c.bOutOfRange) << c.nRaw;
        EXPECT_EQ(m_channel.m_nRawSample, c.nRaw);
    }
    // The power path never touches the energy histogram.
    EXPECT_EQ(std::accumulate(m_channel.m_histogram.begin(), m_channel.m_histogram.end(), 0), 0);
}

TEST_F(DetectorChannelTest, PowerSampleAppliesZeroOffsetMultiplierThenOffset)
{
    // The order is subtract the zero offset, then multiply, then subtract m_fOffset: (50 - 10) * 2
    // - 1 = 79.
    CTestHead(kPowerHead).Scale(28).PlugInto(m_channel);  // 100 W full scale
    m_channel.m_fZeroOffset = 10.0f;
    m_channel.m_fMultiplier = 2.0f;
    m_channel.m_fOffset = 1.0f;
    Feed(3072);  // 50 W
    EXPECT_FLOAT_EQ(m_channel.m_fValue, (50.0f - 10.0f) * 2.0f - 1.0f);
}

TEST_F(DetectorChannelTest, EnergySamplesFillTheHistogramUpToTheLastBin)
{
    CTestHead(kEnergyHead).PlugInto(m_channel);
    // Energy value is raw / 4095, and the bin is that value times 127, truncated. For 162: 0.0396
    // * 127 = 5.02, so bin 5. For 4094: 126.97, so bin 126. Raw 4095 sets the value but counts in
    // no bin and not in the average.
    const struct {
        int nRaw;
        int nBin;  // -1: over range, nothing counted
    } cases[] = {{0, 0}, {162, 5}, {4094, 126}, {4095, -1}};
    for (const auto& c : cases) {
        const auto before = m_channel.m_histogram;
        const int nCount = m_channel.m_nAvgCount;
        Feed(c.nRaw);
        EXPECT_FLOAT_EQ(m_channel.m_fValue, c.nRaw / 4095.0f) << c.nRaw;
        EXPECT_EQ(m_channel.m_bOutOfRange, c.nBin < 0 ? 1 : 0) << c.nRaw;
        EXPECT_EQ(m_channel.m_nAvgCount, nCount + (c.nBin < 0 ? 0 : 1)) << c.nRaw;
        for (int nBin = 0; nBin < CEnergyHistograms::kBins; ++nBin) {
            EXPECT_EQ(m_channel.m_histogram[nBin], before[nBin] + (nBin == c.nBin ? 1 : 0));
        }
    }
    EXPECT_FLOAT_EQ(m_channel.m_fBinWidth, 1.0f / 127.0f);
}

TEST_F(DetectorChannelTest, EnergySampleIgnoresTheZeroOffset)
{
    CTestHead(kEnergyHead).PlugInto(m_channel);
    m_channel.m_fZeroOffset = 0.25f;
    m_channel.m_fMultiplier = 2.0f;
    m_channel.m_fOffset = 0.5f;
    // 1365 / 4095 * 2 - 0.5 = 0.1667. The zero offset of 0.25 plays no part on the energy path.
    Feed(4095 / 3);
    EXPECT_FLOAT_EQ(m_channel.m_fValue, static_cast<float>(1365.0 / 4095.0 * 2.0 - 0.5));
}

TEST_F(DetectorChannelTest, HistogramCountsStopAtFiveMillion)
{
    CTestHead(kEnergyHead).PlugInto(m_channel);
    // The second sample finds the bin already at 5,000,000 and leaves it there.
    m_channel.m_histogram[5] = 4'999'999;
    Feed(162);
    Feed(162);
    EXPECT_EQ(m_channel.m_histogram[5], 5'000'000);
}

// m_scroll is shared, so counted samples of both channels add to one count. The over-range sample
// is not counted, which keeps the total at 500. The newest row holds a bin's count divided by ten,
// so 200 samples give 20.0.
TEST_F(DetectorChannelTest, TheFiveHundredFirstSampleOfBothChannelsScrollsTheReceivingMatrix)
{
    CDetectorChannel other(2, m_clock, m_scroll);
    CTestHead(kEnergyHead).PlugInto(m_channel);
    CTestHead(kEnergyHead).PlugInto(other);
    constexpr int kNewestRow = 127 * 128;
    for (int n = 0; n < 300; ++n) {
        Feed(other, 330);  // bin 10
    }
    for (int n = 0; n < 200; ++n) {
        Feed(162);  // bin 5
    }
    Feed(4095);  // over range: not counted
    ASSERT_EQ(m_scroll.Count(), 500);
    EXPECT_NEAR(m_channel.m_histogram3D[kNewestRow + 5], 20.0f, 1e-3);

    // This 501st counted sample lands in bin 5 first (20.1), then resets the shared count and
    // scrolls only the receiving channel. Its rows move up by 128 cells and the newest row is
    // cleared.
    Feed(162);
    EXPECT_EQ(m_scroll.Count(), 0);
    EXPECT_NEAR(m_channel.m_histogram3D[kNewestRow - 128 + 5], 20.1f, 1e-3);
    for (int nColumn = 0; nColumn < 128; ++nColumn) {
        EXPECT_EQ(m_channel.m_histogram3D[kNewestRow + nColumn], 0.0f);
    }
    EXPECT_NEAR(other.m_histogram3D[kNewestRow + 10], 30.0f, 1e-3);  // the other never scrolled
}

TEST_F(DetectorChannelTest, SamplesPostTheirChannelsEvent)
{
    // Each channel posts its own event, Sample1 or Sample2 by channel number, to the mailbox it
    // was given.
    CDetectorChannel other(2, m_clock, m_scroll);
    other.SetEventSink(&m_events);
    CTestHead(kPowerHead).PlugInto(m_channel);
    CTestHead(kEnergyHead).PlugInto(other);
    Feed(2048);
    Feed(other, 100);
    Feed(other, 4095);  // over range is still a sample
    EXPECT_EQ(Events(EDeviceEvent::Sample1), 1u);
    EXPECT_EQ(Events(EDeviceEvent::Sample2), 2u);

    // With no sink, the sample is still taken and counted toward the frequency; only the event is
    // skipped.
    m_channel.SetEventSink(nullptr);  // no main window
    Feed(2048);
    EXPECT_EQ(Events(EDeviceEvent::Sample1), 1u);
    EXPECT_EQ(m_channel.m_nFreqSamples, 2);
}

TEST_F(DetectorChannelTest, UnusableChannelsAndUnknownRangesDropSamples)
{
    const struct {
        const char* pszWhat;
        int nType;
        int bActive;
        int nScale;
    } cases[] = {
        {"no head", 0, 1, kOneWattRow},
        {"unknown type", 1005, 1, kOneWattRow},
        {"disabled", kPowerHead, 0, kOneWattRow},
        {"range below the table", kPowerHead, 1, -1},
        {"range above the table", kEnergyHead, 1, 42},
    };
    // A fresh channel is built for each case so that nothing carries over. When a sample is
    // dropped, m_fValue keeps the planted 7.0, m_nRawSample stays 0, nothing is added to the
    // frequency count and no event is posted.
    for (const auto& c : cases) {
        CDetectorChannel channel(1, m_clock, m_scroll);
        channel.SetEventSink(&m_events);
        CTestHead(c.nType).Scale(c.nScale).PlugInto(channel);
        channel.m_bActive = c.bActive;
        channel.m_fValue = 7.0f;
        Feed(channel, 3000);
        EXPECT_FLOAT_EQ(channel.m_fValue, 7.0f) << c.pszWhat;
        EXPECT_EQ(channel.m_nRawSample, 0) << c.pszWhat;
        EXPECT_EQ(channel.m_nFreqSamples, 0) << c.pszWhat;
        EXPECT_EQ(Events(EDeviceEvent::Sample1), 0u) << c.pszWhat;
    }
}

TEST_F(DetectorChannelTest, ThermalHeadsFollowTheEnergyModeForPathAndUnit)
{
    // Types 2 and 3 follow m_bEnergyMode. The other listed types have a fixed unit, and unknown or
    // missing types read W. IsEnergyPath is true exactly when the unit is J.
    const struct {
        int nType;
        int bEnergyMode;
        const char* pszUnit;
    } cases[] = {
        {2, 0, "W"},    {2, 1, "J"},    {3, 0, "W"},    {3, 1, "J"}, {1003, 0, "J"},
        {1004, 0, "J"}, {3004, 0, "J"}, {3005, 1, "W"}, {0, 0, "W"}, {77, 1, "W"},
    };
    for (const auto& c : cases) {
        CTestHead(c.nType).PlugInto(m_channel);
        m_channel.m_bEnergyMode = c.bEnergyMode;
        std::string unit;
        m_channel.GetUnit(unit);
        EXPECT_EQ(unit, c.pszUnit) << c.nType << "/" << c.bEnergyMode;
        EXPECT_EQ(m_channel.IsEnergyPath(), unit == "J") << c.nType;
    }
}

TEST_F(DetectorChannelTest, ZeroOffsetMakesThePresentPowerLevelReadZero)
{
    CTestHead(kPowerHead).PlugInto(m_channel);
    Feed(2100);
    ASSERT_GT(m_channel.m_fValue, 0.0f);
    // Toggling on stores the present reading, 2100 / 2048 - 1 = 0.0254, so the same raw reading
    // then gives exactly 0. Toggling again clears the offset back to 0.
    m_channel.ToggleZeroOffset();
    EXPECT_FLOAT_EQ(m_channel.m_fZeroOffset, static_cast<float>(2100.0 / 2048 - 1));
    Feed(2100);
    EXPECT_EQ(m_channel.m_fValue, 0.0f);

    m_channel.ToggleZeroOffset();
    EXPECT_EQ(m_channel.m_fZeroOffset, 0.0f);
}

class GraphTest : public ChannelTest {
protected:
    // Sets the value the timer will sample, then adds one point at the clock's present time.
    void TickWith(float fValue)
    {
        m_channel.m_fValue = fValue;
        m_channel.OnTimer();
    }
};

TEST_F(GraphTest, PointsLeaveOnceTheirWholeSecondAgeReachesTheSpan)
{
    m_channel.ClearGraph();
    TickWith(1.0f);
    m_clock.AdvanceMs(19990);
    TickWith(2.0f);
    ASSERT_EQ(m_channel.m_series.m_nPoints, 2);  // 19.99 s old: stays
    EXPECT_FLOAT_EQ(m_channel.m_series.m_points[1].m_dTime, 19.99f);

    // At 20.9 s the first point's age truncates to 20, reaching the 20 s span, so it leaves. The Y
    // range is then rebuilt from the two points that remain.
    m_clock.AdvanceMs(910);
    TickWith(3.0f);  // the first point is now 20.9 s old, which truncates to 20
    ASSERT_EQ(m_channel.m_series.m_nPoints, 2);
    EXPECT_FLOAT_EQ(m_channel.m_series.m_points[0].m_fValue, 2.0f);
    EXPECT_FLOAT_EQ(m_channel.m_series.m_fMaxY, 3.0f);
    EXPECT_FLOAT_EQ(m_channel.m_series.m_fMinY, 2.0f);
}

TEST_F(GraphTest, AFlatTraceGetsABandAroundIt)
{
    // A single flat value v gives a maximum of v * 1.1 and a minimum of v * 0.9. A flat zero gives
    // 1 and 0 instead. Values that differ give their plain extremes.
    const struct {
        std::vector<float> values;
        float fMaxY;
        float fMinY;
    } cases[] = {
        {{5.0f}, 5.5f, 4.5f},
        {{5.0f, 5.0f, 5.0f}, 5.5f, 4.5f},
        {{-2.0f, -2.0f}, -2.2f, -1.8f},
        {{0.0f, 0.0f}, 1.0f, 0.0f},
        {{1.0f, -3.0f, 2.0f}, 2.0f, -3.0f},
    };
    for (const auto& c : cases) {
        // Clearing between cases keeps one case's points and range from leaking into the next.
        m_channel.ClearGraph();
        for (float fValue : c.values) {
            TickWith(fValue);
            m_clock.AdvanceMs(66);
        }
        EXPECT_FLOAT_EQ(m_channel.m_series.m_fMaxY, c.fMaxY) << c.values.front();
        EXPECT_FLOAT_EQ(m_channel.m_series.m_fMinY, c.fMinY) << c.values.front();
    }
}

TEST_F(GraphTest, ClearRestartsTheTimeOriginAndEmptiesTheRange)
{
    TickWith(4.0f);
    m_clock.AdvanceSeconds(3.0);
    // Clearing takes the present tick as the new time origin and releases the point storage. The
    // range is set to inverted extremes, so the first point sets both bounds.
    m_channel.ClearGraph();
    EXPECT_EQ(m_channel.m_dwGraphStart, m_clock.TickCount());
    EXPECT_EQ(m_channel.m_series.m_nPoints, 0);
    EXPECT_TRUE(m_channel.m_series.m_points.empty());
    EXPECT_EQ(m_channel.m_series.m_points.capacity(), 0u);
    EXPECT_EQ(m_channel.m_series.m_fMaxY, -FLT_MAX);
    EXPECT_EQ(m_channel.m_series.m_fMinY, FLT_MAX);

    m_clock.AdvanceMs(500);
    TickWith(4.0f);
    EXPECT_FLOAT_EQ(m_channel.m_series.m_points[0].m_dTime, 0.5f);
}

TEST_F(DetectorChannelTest, AcquisitionDefaultsByMeasurement)
{
    m_channel.m_bTimeStamp = 0;
    // The power defaults change only the rate, period and duration fields. The energy defaults
    // restore the constructor's values, and neither set touches m_bTimeStamp.
    m_channel.SetPowerAcquisitionDefaults();
    EXPECT_EQ(m_channel.m_nSampleRate, 10);
    EXPECT_EQ(m_channel.m_nSampleRateUnit, 1);
    EXPECT_EQ(m_channel.m_nSamplePeriod, 10);
    EXPECT_EQ(m_channel.m_nSamplePeriodUnit, 2);
    EXPECT_EQ(m_channel.m_nTotalDuration, 1);
    EXPECT_EQ(m_channel.m_nTotalDurationUnit, 0);

    m_channel.SetEnergyAcquisitionDefaults();
    EXPECT_EQ(m_channel.m_nSampleRate, 100);
    EXPECT_EQ(m_channel.m_nSampleRateUnit, 0);
    EXPECT_EQ(m_channel.m_nSamplePeriod, 100000);
    EXPECT_EQ(m_channel.m_nSamplePeriodUnit, 0);
    EXPECT_EQ(m_channel.m_nTotalDuration, 1);
    EXPECT_EQ(m_channel.m_nTotalDurationUnit, 0);
    EXPECT_EQ(m_channel.m_bTimeStamp, 0);
}

// The UI thread resets and reads while the reader thread feeds: every snapshot taken under the
// channel's lock must be a consistent set.
TEST_F(DetectorChannelTest, ResetsAndSnapshotsNeverSeeHalfASample)
{
    // Every raw value fed here (n % 4000) is below 4095, so each sample is counted.
    CTestHead(kEnergyHead).PlugInto(m_channel);
    std::thread reader([this] {
        for (int n = 0; n < 20000; ++n) {
            Feed(n % 4000);
        }
    });
    // The snapshot holds the channel mutex. If AddSample or ResetStatistics were caught halfway,
    // the count could be zero with squared deviations left over, or m_dMin could exceed m_dMax or
    // the average.
    for (int n = 0; n < 2000; ++n) {
        if (n % 10 == 0) {
            m_channel.ResetStatistics();
        }
        const std::lock_guard lock(m_channel.Mutex());
        if (m_channel.m_nAvgCount == 0) {
            ASSERT_EQ(m_channel.m_dSquaredDeviations, 0.0);
        } else {
            ASSERT_LE(m_channel.m_dMin, m_channel.m_dMax);
            ASSERT_LE(m_channel.m_dMin, m_channel.m_dAverage);
        }
    }
    reader.join();
}
