// Lab PCs stay up for weeks: the millisecond tick count wraps to 0 after 49.7 days. A program
// started ten seconds before that keeps measuring through it without a jump, a stall or a
// negative time.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ChannelFixture.h"

namespace {

constexpr double kTenSecondsBeforeWrap = CManualClock::kTickWrapMs - 10000.0;

}  // namespace

class ClockWrapTest : public ChannelTest {
protected:
    ClockWrapTest() : ChannelTest(kTenSecondsBeforeWrap)
    {
        CTestHead(kEnergyHead).PlugInto(m_channel);
    }

    // Calls `step` every nStepMs for nTotalMs, the clock moving first.
    template <typename Step>
    void Every(int nStepMs, int nTotalMs, Step step)
    {
        for (int nMs = nStepMs; nMs <= nTotalMs; nMs += nStepMs) {
            m_clock.AdvanceMs(nStepMs);
            step(nMs);
        }
    }
};

TEST_F(ClockWrapTest, TheTickCountWrapsTenSecondsIn)
{
    const uint32_t dwStart = m_clock.TickCount();
    m_clock.AdvanceMs(10000);
    EXPECT_LT(m_clock.TickCount(), dwStart);
    EXPECT_EQ(m_clock.TickCount() - dwStart, 10000u);
}

// Ten points a second, periods of ten seconds, two periods: the first period ends exactly at
// the wrap.
TEST_F(ClockWrapTest, RecordingPeriodsAndDurationRunThroughTheWrap)
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("zentrix-wrap-" + std::to_string(getpid()) + ".txt");
    m_channel.m_strFileName = path.string();
    m_channel.m_nSampleRate = 10;
    m_channel.m_nSampleRateUnit = CAcquisitionRecorder::kPerSecond;
    m_channel.m_nSamplePeriod = 10;
    m_channel.m_nSamplePeriodUnit = CAcquisitionRecorder::kSeconds;
    m_channel.m_nTotalDuration = 2;
    m_channel.m_nTotalDurationUnit = CAcquisitionRecorder::kPulsesOrPeriods;
    ASSERT_TRUE(m_channel.StartAcquisition());
    std::vector<int> periodEndsMs;
    int nStoppedMs = 0;
    Every(10, 30000, [&](int nMs) {
        if (nStoppedMs != 0) {
            return;
        }
        const auto nPeriods = m_channel.m_nPeriodsDone;
        Feed(100);
        if (m_channel.m_nPeriodsDone != nPeriods) {
            periodEndsMs.push_back(nMs);
        }
        if (m_channel.m_bAcquiring == 0) {
            nStoppedMs = nMs;
        }
    });
    m_channel.StopAcquisition();
    EXPECT_EQ(periodEndsMs, (std::vector<int>{10000, 20000}));
    EXPECT_EQ(nStoppedMs, 20000);

    std::ifstream file(path);
    std::string line;
    for (int n = 0; n < 5; ++n) {
        std::getline(file, line);
    }
    int nPoints = 0;
    while (std::getline(file, line)) {
        ++nPoints;
        EXPECT_NEAR(std::strtod(line.c_str(), nullptr), 0.1 * nPoints, 1e-3) << line;
    }
    EXPECT_EQ(nPoints, 200);
    std::filesystem::remove(path);
}

TEST_F(ClockWrapTest, FrequencyWindowsCloseEveryTwoSecondsThroughTheWrap)
{
    std::vector<double> frequencies;
    // 50 samples a second, the reader passing after each.
    Every(20, 20000, [&](int) {
        Feed(100);
        m_channel.UpdateFrequency();
        if (m_channel.m_nFreqSamples == 0) {
            frequencies.push_back(m_channel.m_dFrequency);
        }
    });
    ASSERT_EQ(frequencies.size(), 10u);
    for (double dFrequency : frequencies) {
        EXPECT_NEAR(dFrequency, 50.0, 1e-6);
    }
}

// The graph timer adds a point every 66 ms; its time is the age since the program started.
TEST_F(ClockWrapTest, GraphPointTimesKeepRisingThroughTheWrap)
{
    m_channel.m_bActive = 1;
    Every(66, 19998, [&](int) { m_channel.OnTimer(); });
    const std::vector<CGraphData>& points = m_channel.m_series.m_points;
    ASSERT_EQ(points.size(), 303u);
    for (size_t n = 0; n < points.size(); ++n) {
        EXPECT_NEAR(points[n].m_dTime, 0.066 * static_cast<double>(n + 1), 1e-4) << "point " << n;
    }

    // The span keeps only the last seconds, by their whole-second age.
    m_channel.m_series.m_fSpan = 5.0f;
    m_clock.AdvanceMs(66);
    m_channel.OnTimer();
    ASSERT_FALSE(points.empty());
    EXPECT_LT(points.back().m_dTime - points.front().m_dTime, 6.0f);
    EXPECT_GE(points.back().m_dTime - points.front().m_dTime, 4.9f);
}
