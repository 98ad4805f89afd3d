#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ChannelFixture.h"
#include "FileSizeLimit.h"
#include "channel/RecordingFileLock.h"
#include "support/StallingFile.h"
#include "support/WaitFor.h"

namespace {

enum { kPercent = 0, kPerSecond = 1, kPerMinute = 2 };
enum { kPulses = 0, kSeconds = 1, kMinutes = 2, kWeeks = 5 };
enum { kPeriods = 0, kContinuous = 6 };

std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t nStart = 0;
    for (std::size_t nEnd; (nEnd = text.find("\r\n", nStart)) != std::string::npos;
         nStart = nEnd + 2) {
        lines.push_back(text.substr(nStart, nEnd - nStart));
    }
    EXPECT_EQ(nStart, text.size()) << "text after the last CR LF";
    return lines;
}

}  // namespace

class AcquisitionTest : public ChannelTest {
protected:
    AcquisitionTest()
    {
        static int nFile = 0;
        m_path = std::filesystem::temp_directory_path() /
                 ("zentrix-acq-" + std::to_string(getpid()) + "-" + std::to_string(nFile++));
        CTestHead(kEnergyHead).PlugInto(m_channel);
        PutText(m_channel, 19, "ZX-E12");
        PutText(m_channel, 12, "SN-777");
    }
    ~AcquisitionTest() override
    {
        m_channel.StopAcquisition();
        std::filesystem::remove(m_path);
    }

    void Configure(int nRate, int nRateUnit, int nPeriod, int nPeriodUnit, int nDuration,
                   int nDurationUnit)
    {
        m_channel.m_nSampleRate = nRate;
        m_channel.m_nSampleRateUnit = nRateUnit;
        m_channel.m_nSamplePeriod = nPeriod;
        m_channel.m_nSamplePeriodUnit = nPeriodUnit;
        m_channel.m_nTotalDuration = nDuration;
        m_channel.m_nTotalDurationUnit = nDurationUnit;
    }
    void StartRecording()
    {
        m_channel.m_strFileName = m_path.string();
        ASSERT_TRUE(m_channel.StartAcquisition());
    }
    // An energy sample whose value is exactly fValue: raw 0 leaves only the offset.
    void FeedValue(float fValue)
    {
        m_channel.m_fOffset = -fValue;
        Feed(0);
    }
    // A recording that stopped by itself has its file closed by the writer thread; stopping
    // again waits until that is done.
    void WaitForClosedFile() { m_channel.StopAcquisition(); }
    std::string FileText() const
    {
        std::ifstream file(m_path, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    std::vector<std::string> DataLines() const
    {
        std::vector<std::string> lines = LinesOf(FileText());
        return lines.size() < 5 ? lines : std::vector<std::string>(lines.begin() + 5, lines.end());
    }

    std::filesystem::path m_path;
};

TEST_F(AcquisitionTest, AFivePulsePeriodWritesFourPointsAndStops)
{
    Configure(100, kPercent, 5, kPulses, 1, kPeriods);
    StartRecording();
    for (int n = 1; n <= 5; ++n) {
        m_clock.AdvanceMs(10);
        FeedValue(0.5f * n);
    }
    EXPECT_EQ(m_channel.m_bAcquiring, 0);
    EXPECT_EQ(m_channel.m_pFile, nullptr);
    EXPECT_EQ(m_channel.m_nPeriodsDone, 1);
    EXPECT_EQ(m_channel.m_nAvgCount, 1);  // reset at the period end, before the fifth sample

    WaitForClosedFile();
    const std::vector<std::string> lines = LinesOf(FileText());
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0], "Real Time Acquisiton (Channel 1)");
    EXPECT_EQ(lines[1], "Detector Name : ZX-E12");
    EXPECT_EQ(lines[2], "Serial Number : SN-777");
    std::tm started{};
    const char* pszEnd = strptime(lines[3].c_str(), "%A, %d %B %Y - %H:%M:%S", &started);
    EXPECT_TRUE(pszEnd != nullptr && *pszEnd == '\0') << lines[3];
    EXPECT_EQ(lines[4], std::string(50, '-'));
    EXPECT_EQ(lines[5], "0.01\t0.5");
    EXPECT_EQ(lines[6], "0.02\t1");
    EXPECT_EQ(lines[8], "0.04\t2");
}

// Whoever looks at a file before its first point (the program's own graph, another program, the
// user) sees whose recording it is.
TEST_F(AcquisitionTest, TheHeaderIsOnDiskWhenTheRecordingStarts)
{
    Configure(1, kPerMinute, 10, kMinutes, 0, kContinuous);
    StartRecording();
    const std::vector<std::string> lines = LinesOf(FileText());
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "Real Time Acquisiton (Channel 1)");
    EXPECT_EQ(lines[2], "Serial Number : SN-777");
    EXPECT_EQ(lines[4], std::string(50, '-'));
}

TEST_F(AcquisitionTest, PercentOfPulsesKeepsEveryHundredOverRateSample)
{
    const struct {
        int nRate;
        int nEvery;  // 0: no points at all
    } cases[] = {{100, 1}, {50, 2}, {30, 3}, {10, 10}, {1, 100}, {0, 0}, {101, 0}, {-4, 0}};
    for (const auto& c : cases) {
        Configure(c.nRate, kPercent, 1000, kPulses, 1, kPeriods);
        m_channel.ResetAcquisitionCounters();
        std::vector<int> points;
        for (int n = 1; n <= 200; ++n) {
            const int nBefore = m_channel.m_nPointsInPeriod;
            Feed(100);
            if (m_channel.m_nPointsInPeriod != nBefore) {
                points.push_back(n);
            }
        }
        const std::size_t nExpected = c.nEvery == 0 ? 0 : 200 / c.nEvery;
        ASSERT_EQ(points.size(), nExpected) << "rate " << c.nRate;
        if (nExpected > 0) {
            EXPECT_EQ(points.front(), c.nEvery) << "rate " << c.nRate;
        }
        EXPECT_EQ(m_channel.m_nPulseCount, 200);
    }
}

TEST_F(AcquisitionTest, TenPointsPerSecondOverTwoTenSecondPeriods)
{
    Configure(10, kPerSecond, 10, kSeconds, 2, kPeriods);
    StartRecording();
    int nPeriodsAt9990 = -1;
    int nAvgCountAfterFirstPeriod = -1;
    for (int nMs = 10; m_channel.m_bAcquiring != 0 && nMs <= 30000; nMs += 10) {
        m_clock.AdvanceMs(10);
        FeedValue(1.0f);
        if (nMs == 9990) {
            nPeriodsAt9990 = m_channel.m_nPeriodsDone;
        }
        if (nMs == 10000) {
            nAvgCountAfterFirstPeriod = m_channel.m_nAvgCount;
        }
    }
    EXPECT_EQ(nPeriodsAt9990, 0);
    EXPECT_EQ(nAvgCountAfterFirstPeriod, 1);  // statistics reset at 10 s
    EXPECT_EQ(m_channel.m_nPeriodsDone, 2);
    EXPECT_EQ(m_clock.TickCount(), 20000u);  // stopped at 20 s

    WaitForClosedFile();
    const std::vector<std::string> data = DataLines();
    ASSERT_EQ(data.size(), 200u);  // the point that ends a time period is written first
    EXPECT_EQ(data.front(), "0.1\t1");
    EXPECT_EQ(data[1], "0.2\t1");
    EXPECT_EQ(data.back(), "20\t1");
}

// A day or a month into a recording, points a microsecond apart still have times of their own.
TEST_F(AcquisitionTest, TheTimeColumnKeepsMicrosecondsAsTheRecordingAges)
{
    Configure(100, kPercent, 1'000'000, kPulses, 0, kContinuous);
    StartRecording();
    // Each step further on from the point before; the clock takes whole milliseconds and
    // single microseconds exactly.
    const struct {
        int nSeconds;
        int nMilliseconds;
        int nMicroseconds;
    } steps[] = {{3418, 0, 1},      {0, 0, 1},          {0, 0, 1},
                 {96582, 499, 997}, {899999, 500, 123}, {1592000, 0, 0}};
    for (const auto& step : steps) {
        m_clock.AdvanceSeconds(step.nSeconds);
        m_clock.AdvanceMs(step.nMilliseconds);
        for (int n = 0; n < step.nMicroseconds; ++n) {
            m_clock.AdvanceMs(0.001);
        }
        FeedValue(1.0f);
    }
    m_channel.StopAcquisition();
    EXPECT_EQ(DataLines(),
              (std::vector<std::string>{"3418.000001\t1", "3418.000002\t1", "3418.000003\t1",
                                        "100000.5\t1", "1000000.000123\t1", "2592000.000123\t1"}));
}

TEST_F(AcquisitionTest, TimeBasedPointsFallDueFromThePreviousDueTime)
{
    Configure(2, kPerMinute, 10, kMinutes, 1, kPeriods);
    m_channel.ResetAcquisitionCounters();
    std::vector<int> pointSeconds;
    for (int nSecond = 1; nSecond <= 95; ++nSecond) {
        m_clock.AdvanceSeconds(1.0);
        const int nBefore = m_channel.m_nPointsInPeriod;
        Feed(100);
        if (m_channel.m_nPointsInPeriod != nBefore) {
            pointSeconds.push_back(nSecond);
        }
    }
    EXPECT_EQ(pointSeconds, (std::vector<int>{30, 60, 90}));

    // After a silent minute every sample is a point until the due time has caught up.
    m_clock.AdvanceSeconds(60.0);
    for (int n = 0; n < 5; ++n) {
        Feed(100);
    }
    EXPECT_EQ(m_channel.m_nPointsInPeriod, 5);
}

TEST_F(AcquisitionTest, ContinuousRecordingNeverStopsOrResetsTheStatistics)
{
    Configure(100, kPercent, 1, kSeconds, 0, kContinuous);
    m_channel.m_strFileName.clear();
    ASSERT_TRUE(m_channel.StartAcquisition());
    for (int n = 0; n < 50; ++n) {
        m_clock.AdvanceMs(500);
        Feed(100);
    }
    EXPECT_EQ(m_channel.m_bAcquiring, 1);
    EXPECT_EQ(m_channel.m_nPeriodsDone, 25);
    EXPECT_EQ(m_channel.m_nAvgCount, 50);
}

TEST_F(AcquisitionTest, PeriodAndDurationLengthsByUnit)
{
    const struct {
        int nPeriodUnit;
        int nDurationUnit;
        double dLastQuietSeconds;
        double dEndSeconds;
        int bAcquiringAfter;
    } cases[] = {
        {kWeeks, kPeriods, 604799.0, 604801.0, 0},
        {kMinutes, kPeriods, 59.5, 60.0, 0},
        {kSeconds, kSeconds, 0.99, 1.0, 1},  // duration of 3 s not reached at the first period
    };
    for (const auto& c : cases) {
        Configure(100, kPercent, 1, c.nPeriodUnit, c.nDurationUnit == kPeriods ? 1 : 3,
                  c.nDurationUnit);
        m_channel.m_strFileName.clear();
        ASSERT_TRUE(m_channel.StartAcquisition());
        const int64_t start = m_clock.PerfCounter();
        auto feedAt = [&](double dSeconds) {
            m_clock.AdvanceSeconds(dSeconds - (m_clock.PerfCounter() - start) / 1e6);
            Feed(100);
        };
        feedAt(c.dLastQuietSeconds);
        EXPECT_EQ(m_channel.m_nPeriodsDone, 0) << c.nPeriodUnit;
        feedAt(c.dEndSeconds);
        EXPECT_EQ(m_channel.m_nPeriodsDone, 1) << c.nPeriodUnit;
        EXPECT_EQ(m_channel.m_bAcquiring, c.bAcquiringAfter) << c.nPeriodUnit;
        EXPECT_EQ(m_channel.m_nAvgCount, 1) << c.nPeriodUnit;  // reset at the period end
        m_channel.StopAcquisition();
    }
}

TEST_F(AcquisitionTest, WithoutTimeStampsALineHoldsTheValueOnly)
{
    Configure(100, kPercent, 100, kPulses, 1, kPeriods);
    m_channel.m_bTimeStamp = 0;
    StartRecording();
    FeedValue(0.00153f);
    FeedValue(-2.5e-7f);
    m_channel.StopAcquisition();
    EXPECT_EQ(DataLines(), (std::vector<std::string>{"0.00153", "-2.5e-07"}));
}

TEST_F(AcquisitionTest, AnEmptyNameRecordsWithoutAFile)
{
    m_channel.m_strFileName.clear();
    EXPECT_TRUE(m_channel.StartAcquisition());
    EXPECT_EQ(m_channel.m_bAcquiring, 1);
    EXPECT_EQ(m_channel.m_pFile, nullptr);
    FeedValue(1.0f);
    EXPECT_EQ(m_channel.m_nPointsInPeriod, 1);
}

TEST_F(AcquisitionTest, AFileThatCannotBeOpenedLeavesTheChannelIdle)
{
    m_channel.m_strFileName = (m_path / "no-such-directory" / "values.txt").string();
    const SRecordingStart start = m_channel.StartAcquisition();
    EXPECT_FALSE(start);
    EXPECT_EQ(start.strRefusal, "File in use...");
    EXPECT_EQ(m_channel.m_bAcquiring, 0);
    EXPECT_EQ(m_channel.m_pFile, nullptr);
}

// Two recordings writing one file would put one's header over the other's lines. A file that
// another recording of this program writes is refused, and left as it is, for as long as that
// recording runs, also while it waits for the unit with its file closed.
TEST_F(AcquisitionTest, AFileAnotherRecordingWritesIsRefusedAndLeftAlone)
{
    Configure(100, kPercent, 100000, kPulses, 0, kContinuous);
    StartRecording();
    FeedValue(1.0f);
    m_channel.FlushAcquisitionFile();
    const std::string before = FileText();

    CDetectorChannel other(2, m_clock, m_scroll);
    other.SetEventSink(&m_events);
    CTestHead(kEnergyHead).PlugInto(other);
    other.m_strFileName = m_path.string();
    const SRecordingStart refused = other.StartAcquisition();
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.strRefusal, "File in use... " + m_path.string() +
                                      " is being written by another recording (of this or "
                                      "another Zentrix).");
    EXPECT_EQ(other.m_bAcquiring, 0);
    EXPECT_EQ(FileText(), before);

    m_channel.SuspendAcquisition();
    EXPECT_FALSE(other.StartAcquisition()) << "suspended";
    EXPECT_EQ(FileText(), before);
    ASSERT_TRUE(m_channel.ResumeAcquisition());
    FeedValue(2.0f);
    m_channel.StopAcquisition();
    EXPECT_EQ(DataLines(), (std::vector<std::string>{"0\t1", "0\t2"}));

    // Once that recording has ended the file is free again.
    EXPECT_TRUE(other.StartAcquisition());
    other.StopAcquisition();
}

// The same for a recording of another program: it holds the file until it ends, and never
// longer than it runs.
TEST_F(AcquisitionTest, AFileAnotherProgramRecordsIsRefusedAndLeftAlone)
{
    std::ofstream(m_path, std::ios::binary) << "another program's lines\r\n";
    const std::string strPath = m_path.string();
    int taken[2];
    int release[2];
    ASSERT_EQ(::pipe(taken), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t other = ::fork();
    if (other == 0) {
        // Nothing here but system calls: the test's threads are not in the copy.
        CRecordingFileLock lock;
        char answer = lock.Take(strPath) == CRecordingFileLock::ETake::Taken ? 'y' : 'n';
        [[maybe_unused]] const ssize_t nWritten = ::write(taken[1], &answer, 1);
        [[maybe_unused]] const ssize_t nRead = ::read(release[0], &answer, 1);
        ::_exit(0);
    }
    ASSERT_GT(other, 0);
    char answer = 0;
    ASSERT_EQ(::read(taken[0], &answer, 1), 1);
    ASSERT_EQ(answer, 'y');

    m_channel.m_strFileName = strPath;
    EXPECT_FALSE(m_channel.StartAcquisition());
    EXPECT_EQ(m_channel.m_bAcquiring, 0);
    EXPECT_EQ(FileText(), "another program's lines\r\n");

    ASSERT_EQ(::write(release[1], &answer, 1), 1);
    int nStatus = 0;
    ASSERT_EQ(::waitpid(other, &nStatus, 0), other);
    for (int nEnd : {taken[0], taken[1], release[0], release[1]}) {
        ::close(nEnd);
    }
    EXPECT_TRUE(m_channel.StartAcquisition()) << "the other program has ended";
    EXPECT_EQ(LinesOf(FileText()).size(), 5u) << "a new recording's header alone";
}

// A file moved away or deleted while the unit is away goes on as a new file under its name.
TEST_F(AcquisitionTest, AFileDeletedWhileTheUnitIsAwayGoesOnUnderItsName)
{
    Configure(100, kPercent, 100000, kPulses, 0, kContinuous);
    StartRecording();
    FeedValue(1.0f);
    m_channel.SuspendAcquisition();
    std::filesystem::remove(m_path);
    ASSERT_TRUE(m_channel.ResumeAcquisition());
    FeedValue(2.0f);
    m_channel.StopAcquisition();
    EXPECT_EQ(FileText(), "0\t2\r\n");
}

TEST_F(AcquisitionTest, StartingAgainWithAnOpenFileKeepsItWithoutASecondHeader)
{
    Configure(100, kPercent, 100, kPulses, 1, kPeriods);
    StartRecording();
    FeedValue(1.0f);
    m_clock.AdvanceSeconds(5.0);
    ASSERT_TRUE(m_channel.StartAcquisition());  // counters and time origin restart
    FeedValue(2.0f);
    m_channel.StopAcquisition();
    EXPECT_EQ(DataLines(), (std::vector<std::string>{"0\t1", "0\t2"}));
}

// Written lines reach the disk within a second, so a crash loses at most the last second.
TEST_F(AcquisitionTest, LinesReachTheFileWithinASecond)
{
    Configure(100, kPercent, 100, kPulses, 1, kPeriods);
    StartRecording();
    m_clock.AdvanceMs(400);
    FeedValue(1.0f);
    EXPECT_TRUE(WaitFor([&] { return DataLines().size() == 1; }, std::chrono::seconds(1)));
    EXPECT_EQ(m_channel.m_bAcquiring, 1);
    EXPECT_EQ(DataLines(), (std::vector<std::string>{"0.4\t1"}));
}

TEST_F(AcquisitionTest, AFlushPutsTheBufferedLinesOnDiskWithoutStopping)
{
    Configure(100, kPercent, 100, kPulses, 1, kPeriods);
    StartRecording();
    m_clock.AdvanceMs(400);
    FeedValue(1.0f);
    m_channel.FlushAcquisitionFile();
    EXPECT_EQ(DataLines(), (std::vector<std::string>{"0.4\t1"}));
    EXPECT_EQ(m_channel.m_bAcquiring, 1);
}

// The disk is full once the header is written.
TEST_F(AcquisitionTest, AWriteFailureStopsTheRecordingAndIsReportedOnce)
{
    Configure(100, kPercent, 100000, kPulses, 1, kPeriods);
    StartRecording();
    {
        const CFileSizeLimit fullDisk(std::filesystem::file_size(m_path));
        FeedValue(1.0f);
        ASSERT_TRUE(WaitFor([&] { return Events(EDeviceEvent::RecordingFailed1) == 1; }));
        EXPECT_EQ(m_channel.m_bAcquiring, 1);
        FeedValue(1.0f);  // the sample path hears of it at the next point
        EXPECT_EQ(m_channel.m_bAcquiring, 0);
        EXPECT_EQ(m_channel.m_pFile, nullptr);
        WaitForClosedFile();  // nothing more is lost on closing: no second report
        EXPECT_EQ(Events(EDeviceEvent::RecordingFailed1), 1u);
    }

    // The main window ends a failed recording at once, however far away its next point is;
    // a healthy one it leaves alone.
    Configure(1, kPerMinute, 10, kMinutes, 0, kContinuous);
    ASSERT_TRUE(m_channel.StartAcquisition());
    {
        const CFileSizeLimit fullDisk(std::filesystem::file_size(m_path));
        m_channel.StopFailedAcquisition();
        EXPECT_EQ(m_channel.m_bAcquiring, 1);
        m_clock.AdvanceSeconds(60.0);
        FeedValue(1.0f);
        ASSERT_TRUE(WaitFor([&] { return Events(EDeviceEvent::RecordingFailed1) == 2; }));
        EXPECT_EQ(m_channel.m_bAcquiring, 1);
        m_channel.StopFailedAcquisition();
        EXPECT_EQ(m_channel.m_bAcquiring, 0);
    }

    // A recording stopped before the writer came by loses its lines on closing: that is
    // reported as well.
    Configure(100, kPercent, 100000, kPulses, 1, kPeriods);
    ASSERT_TRUE(m_channel.StartAcquisition());
    {
        const CFileSizeLimit fullDisk(std::filesystem::file_size(m_path));
        FeedValue(1.0f);
        m_channel.StopAcquisition();
    }
    EXPECT_EQ(Events(EDeviceEvent::RecordingFailed1), 3u);
}

// A disk that stalls for longer than the queue covers: the recording stops and is reported
// once, and every line queued before that still reaches the file, in order.
TEST_F(AcquisitionTest, AQueueTheDiskCannotDrainStopsTheRecordingWithoutLosingEarlierLines)
{
    Configure(100, kPercent, 1000000000, kPulses, 1, kPeriods);
    m_channel.m_bTimeStamp = 0;
    CStallingFile file;
    m_channel.m_strFileName = file.Path();
    ASSERT_TRUE(m_channel.StartAcquisition());
    constexpr int kDistinctValues = 100000;  // printed exactly by "%g"
    constexpr int kMostSamples = 10 * int{CAcquisitionWriter::kQueueBytes};
    int nFed = 0;
    while (m_channel.m_bAcquiring != 0 && nFed < kMostSamples) {
        FeedValue(static_cast<float>(nFed++ % kDistinctValues));
    }
    ASSERT_EQ(m_channel.m_bAcquiring, 0);
    EXPECT_EQ(Events(EDeviceEvent::RecordingFailed1), 1u);

    std::string text;
    std::thread disk([&] { text = file.ReadUntilClosed(); });
    WaitForClosedFile();
    disk.join();
    const std::vector<std::string> lines = LinesOf(text);
    ASSERT_GE(lines.size(), 5u);
    // The sample that found the queue full is the only one not written.
    ASSERT_EQ(lines.size() - 5, static_cast<size_t>(nFed - 1));
    for (size_t n = 5; n < lines.size(); ++n) {
        ASSERT_EQ(lines[n], std::to_string((n - 5) % kDistinctValues)) << "line " << n;
    }
    EXPECT_EQ(Events(EDeviceEvent::RecordingFailed1), 1u);
}

// A disk that fills up part-way through a line: the file is cut back to the end of its last
// whole line, so nothing that reads it later meets half a number.
TEST_F(AcquisitionTest, ADiskThatFillsUpLeavesTheFileEndingAtItsLastWholeLine)
{
    Configure(100, kPercent, 100000, kPulses, 1, kPeriods);
    constexpr std::uintmax_t kLineBytes = 5;  // "0", a tab, "1", CR LF
    StartRecording();
    {
        const CFileSizeLimit fullDisk(std::filesystem::file_size(m_path) + 2 * kLineBytes + 3);
        for (int n = 0; n < 4; ++n) {
            FeedValue(1.0f);
        }
        ASSERT_TRUE(WaitFor([&] { return Events(EDeviceEvent::RecordingFailed1) == 1; }));
        m_channel.StopAcquisition();
    }
    EXPECT_EQ(DataLines(), (std::vector<std::string>{"0\t1", "0\t1"}));

    // Full within the header: what is left of it is whole lines too.
    {
        const CFileSizeLimit fullDisk(40);  // the first line and a part of the second
        ASSERT_TRUE(m_channel.StartAcquisition());
        ASSERT_TRUE(WaitFor([&] { return Events(EDeviceEvent::RecordingFailed1) == 2; }));
        m_channel.StopAcquisition();
    }
    EXPECT_EQ(FileText(), "Real Time Acquisiton (Channel 1)\r\n");
}

TEST_F(AcquisitionTest, ChannelTwoReportsItsOwnFailure)
{
    CDetectorChannel other(2, m_clock, m_scroll);
    other.SetEventSink(&m_events);
    CTestHead(kEnergyHead).PlugInto(other);
    other.m_strFileName = "/dev/full";
    ASSERT_TRUE(other.StartAcquisition());
    Feed(other, 10);
    other.StopAcquisition();
    EXPECT_EQ(Events(EDeviceEvent::RecordingFailed2), 1u);
    EXPECT_EQ(Events(EDeviceEvent::RecordingFailed1), 0u);
}

TEST_F(AcquisitionTest, ResettingTheCountersRestartsTheClocks)
{
    Configure(100, kPercent, 100, kPulses, 1, kPeriods);
    for (int n = 0; n < 7; ++n) {
        Feed(100);
    }
    m_clock.AdvanceSeconds(3.0);
    m_channel.ResetAcquisitionCounters();
    EXPECT_EQ(m_channel.m_nPointsInPeriod, 0);
    EXPECT_EQ(m_channel.m_nPulseCount, 0);
    EXPECT_EQ(m_channel.m_nPeriodsDone, 0);
    for (int64_t clock : {m_channel.m_acqStart, m_channel.m_acqNow, m_channel.m_nextPointDue,
                          m_channel.m_periodStart, m_channel.m_durationStart}) {
        EXPECT_EQ(clock, m_clock.PerfCounter());
    }
    EXPECT_EQ(m_channel.m_acqFrequency, CManualClock::kTicksPerSecond);
}

TEST_F(AcquisitionTest, ASuspendedRecordingGoesOnInTheSameFileAfterTheGap)
{
    Configure(10, kPerSecond, 10, kMinutes, 0, kContinuous);
    StartRecording();
    for (int n = 0; n < 3; ++n) {
        m_clock.AdvanceMs(100);
        FeedValue(1.0f);
    }
    m_channel.SuspendAcquisition();
    EXPECT_EQ(m_channel.m_pFile, nullptr);
    EXPECT_EQ(m_channel.m_bAcquiring, 1) << "still recording, only waiting for the unit";
    EXPECT_EQ(DataLines(), (std::vector<std::string>{"0.1\t1", "0.2\t1", "0.3\t1"}))
        << "on disk while the unit is away";

    m_clock.AdvanceSeconds(3.0);
    ASSERT_TRUE(m_channel.ResumeAcquisition());
    // The points due in the gap are not made up for: the next one is due a tenth later.
    for (int n = 0; n < 3; ++n) {
        m_clock.AdvanceMs(50);
        FeedValue(2.0f);
    }
    m_channel.StopAcquisition();
    const std::vector<std::string> lines = LinesOf(FileText());
    ASSERT_EQ(lines.size(), 5u + 4u);
    EXPECT_EQ(lines[0], "Real Time Acquisiton (Channel 1)");
    EXPECT_EQ(DataLines(), (std::vector<std::string>{"0.1\t1", "0.2\t1", "0.3\t1", "3.4\t2"}));
}

TEST_F(AcquisitionTest, ResumingOnlyAffectsASuspendedRecording)
{
    Configure(100, kPercent, 100, kPulses, 1, kPeriods);
    EXPECT_TRUE(m_channel.ResumeAcquisition()) << "nothing to resume";
    EXPECT_EQ(m_channel.m_bAcquiring, 0);
    EXPECT_EQ(m_channel.m_pFile, nullptr);

    // Stopped while the unit was away: nothing left to go on with.
    StartRecording();
    m_channel.SuspendAcquisition();
    m_channel.StopAcquisition();
    EXPECT_TRUE(m_channel.ResumeAcquisition());
    EXPECT_EQ(m_channel.m_pFile, nullptr);

    // The file went away with its folder meanwhile: the recording ends.
    std::filesystem::remove(m_path);
    std::filesystem::create_directories(m_path / "gone");
    m_channel.m_strFileName = (m_path / "gone" / "values.txt").string();
    ASSERT_TRUE(m_channel.StartAcquisition());
    m_channel.SuspendAcquisition();
    std::filesystem::remove_all(m_path);
    EXPECT_FALSE(m_channel.ResumeAcquisition());
    EXPECT_EQ(m_channel.m_bAcquiring, 0);
}

// The file fails as the unit goes away: its last lines cannot be written, or closing it fails.
// The recording ends there, the user hears of it once, for that reason, and nothing is left
// waiting for the unit, so its return has nothing more to say.
TEST_F(AcquisitionTest, AFileThatFailsAsTheUnitGoesAwayEndsItsRecordingThere)
{
    auto expectEndedAndToldOnce = [&](uint32_t nFailures, const char* pszCase) {
        EXPECT_EQ(m_channel.m_bAcquiring, 0) << pszCase;
        EXPECT_EQ(m_channel.m_bSuspended, 0) << pszCase;
        EXPECT_EQ(Events(EDeviceEvent::RecordingFailed1), nFailures) << pszCase;
        EXPECT_TRUE(m_channel.ResumeAcquisition()) << pszCase << ": nothing to take up again";
        EXPECT_EQ(m_channel.m_bAcquiring, 0) << pszCase;
        EXPECT_EQ(m_channel.m_pFile, nullptr) << pszCase;
        EXPECT_EQ(Events(EDeviceEvent::RecordingFailed1), nFailures) << pszCase;
    };
    Configure(100, kPercent, 100000, kPulses, 1, kPeriods);
    m_channel.m_strFileName = "/dev/full";
    ASSERT_TRUE(m_channel.StartAcquisition());
    m_channel.SuspendAcquisition();
    expectEndedAndToldOnce(1, "a file that takes nothing");

    StartRecording();
    {
        const CFileSizeLimit fullDisk(std::filesystem::file_size(m_path));
        FeedValue(1.0f);
        m_channel.SuspendAcquisition();
    }
    expectEndedAndToldOnce(2, "a disk full at the last lines");
}
