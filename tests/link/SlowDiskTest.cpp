// A recording to a file system that stalls (a USB stick, a network share) while the reader
// thread takes the stream from a pseudo-terminal at nearly the link's full rate.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "channel/DeviceEvents.h"
#include "link/ComAccess.h"
#include "link/PseudoTerminal.h"
#include "link/ReaderThread.h"
#include "link/TestChannels.h"
#include "support/StallingFile.h"
#include "support/WaitFor.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Sits between channel 1 and the mailbox and keeps the longest time between two samples. The
// unit sends every millisecond, so that is the longest time between two reader passes.
class CSampleGapSink final : public CDeviceEventSink {
public:
    explicit CSampleGapSink(CDeviceEventSink& next) : m_next(next) {}

    void Post(EDeviceEvent event) noexcept override
    {
        const Clock::time_point now = Clock::now();
        if (m_last != Clock::time_point{}) {
            m_longestGap = std::max(m_longestGap, now - m_last);
        }
        m_last = now;
        m_next.Post(event);
    }
    // Read only after the reader thread has ended.
    Clock::duration LongestGap() const { return m_longestGap; }

private:
    CDeviceEventSink& m_next;
    Clock::time_point m_last;
    Clock::duration m_longestGap{};
};

constexpr int kPairsPerMillisecond = 40;  // the link carries 46 samples per millisecond
constexpr int kSamples = 40000;
constexpr int kFullScaleOneRow = 24;

// Channel 1 samples counting up through every 12-bit value, one block per millisecond on a
// fixed schedule, so a late block is caught up at once.
void StreamCountingSamples(CPseudoTerminal& terminal)
{
    auto due = Clock::now();
    for (int nSent = 0; nSent < kSamples; nSent += kPairsPerMillisecond) {
        std::vector<uint8_t> block;
        for (int n = nSent; n < nSent + kPairsPerMillisecond; ++n) {
            const int nRaw = n % 4096;
            block.push_back(static_cast<uint8_t>(0x40 | nRaw >> 6));
            block.push_back(static_cast<uint8_t>(nRaw & 0x3F));
        }
        terminal.Send(block);
        due += 1ms;
        std::this_thread::sleep_until(due);
    }
}

// A power head on a 1 W scale reads raw r as r / 2048 - 1 W.
int RawOfLine(const std::string& line)
{
    return static_cast<int>(std::lround((std::strtod(line.c_str(), nullptr) + 1.0) * 2048.0));
}

// One recording of the counting stream into a file that takes nothing until the stream has ended.
struct SHeldRecording {
    double dLongestGapMs = 0.0;
    uint32_t nReceived = 0;
    uint32_t nFailures = 0;
    std::vector<std::string> lines;
};

SHeldRecording RecordIntoAHeldFile()
{
    CPseudoTerminal terminal;
    ComAccess port;
    EXPECT_EQ(port.Open(terminal.SlavePath(), ComAccess::kBaudRate), 1) << port.ErrorText();
    CTestChannels channels;
    CDetectorChannel& channel = channels.m_channel1;
    CSampleGapSink gaps(channels.m_mailbox);
    channel.SetEventSink(&gaps);
    channel.m_nScale = kFullScaleOneRow;
    channel.m_nSampleRate = 100;  // every sample, no time column, never stopping
    channel.m_nSampleRateUnit = CAcquisitionRecorder::kPercentOfPulses;
    channel.m_nSamplePeriod = kSamples * 2;
    channel.m_nSamplePeriodUnit = CAcquisitionRecorder::kPulsesOrPeriods;
    channel.m_nTotalDurationUnit = CAcquisitionRecorder::kContinuous;
    channel.m_bTimeStamp = 0;
    CStallingFile file;
    channel.m_strFileName = file.Path();
    EXPECT_TRUE(channel.StartAcquisition());

    std::atomic<int> bClosing{0};
    std::atomic<int> bSynchronous{0};
    CReaderThread reader;
    reader.Start({port, channel, channels.m_channel2, channels.m_mailbox, bClosing, bSynchronous});
    std::thread unit([&] { StreamCountingSamples(terminal); });

    // The file takes nothing until the reader has had every sample, a second and more at the
    // stream's rate: a reader that waited for the disk would never get them all.
    const bool bAllReceived = WaitFor([&] {
        return channels.m_mailbox.Count(EDeviceEvent::Sample1) == static_cast<uint32_t>(kSamples);
    });
    EXPECT_TRUE(bAllReceived) << "the reader waited for the disk";
    std::string text;
    std::thread disk([&] { text = file.ReadUntilClosed(); });
    unit.join();
    bClosing = 1;
    reader.Join();
    channel.StopAcquisition();
    disk.join();

    SHeldRecording held;
    held.dLongestGapMs = std::chrono::duration<double, std::milli>(gaps.LongestGap()).count();
    held.nReceived = channels.m_mailbox.Count(EDeviceEvent::Sample1);
    held.nFailures = channels.m_mailbox.Count(EDeviceEvent::RecordingFailed1);
    for (size_t nStart = 0, nEnd; (nEnd = text.find("\r\n", nStart)) != std::string::npos;
         nStart = nEnd + 2) {
        held.lines.push_back(text.substr(nStart, nEnd - nStart));
    }
    return held;
}

}  // namespace

// The reader never waits for the disk, and the lines queued meanwhile all reach the file, in
// order, once it takes them again. How long the reader went between two passes is shown, not
// judged: a loaded machine may keep any thread from running for a while.
TEST(SlowDiskTest, AFileThatTakesNothingNeitherStallsTheReaderNorLosesALine)
{
    const SHeldRecording held = RecordIntoAHeldFile();
    std::printf("longest time between reader passes: %.2f ms\n", held.dLongestGapMs);
    ASSERT_EQ(held.nReceived, static_cast<uint32_t>(kSamples));
    EXPECT_EQ(held.nFailures, 0u);
    constexpr size_t kHeaderLines = 5;
    ASSERT_EQ(held.lines.size(), kHeaderLines + kSamples);
    for (int n = 0; n < kSamples; ++n) {
        ASSERT_EQ(RawOfLine(held.lines[kHeaderLines + n]), n % 4096) << "data line " << n;
    }
}
