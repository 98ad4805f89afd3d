// A day of the link's full rate, compressed: 46,080 samples a second for 86,400 seconds
// (3,981,312,000 samples) through the real stream decoder into each of the two channels,
// unpaced, on a clock that moves as the samples would arrive and that starts ten seconds
// before the millisecond tick count wraps. Each channel takes the full rate as if it had the
// link to itself, the worst case for every count it keeps. Prints the time it took and every
// counter at the end of the day with the figure it must have; exits 1 on a wrong figure.
//
//   compressed_day [samples per channel]      (default: one day)
//
// Channel 1, an energy head, records every hundredth pulse with time stamps into a pipe whose
// lines are counted; it never ends a period. Channel 2, a power head, takes every sample as a
// point of a one-pulse period without a file, so it counts a period per sample. Neither ever
// resets its statistics. The samples cycle through raw 1000, 2000, 3000 and 4095 (full scale,
// which stays out of the statistics and the histograms).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "channel/DetectorChannel.h"
#include "channel/DeviceEvents.h"
#include "link/ByteSource.h"
#include "link/StreamDecoder.h"
#include "support/ManualClock.h"

namespace {

constexpr int64_t kLinkSamplesPerSecond = 46080;
constexpr int64_t kSecondsPerDay = 86400;
constexpr std::array<int, 4> kRawCycle = {1000, 2000, 3000, 4095};
constexpr int kInRangeOfCycle = 3;
constexpr int kOneUnitRow = 24;  // full scale 1 W or 1 J
constexpr int32_t kEveryHundredthPulse = 1;
constexpr int kPairBytes = 2;

// The input queue of the day: always one full buffer of pairs alternating between the
// channels, until the day's samples have all been handed out.
class CDayStream final : public CByteSource {
public:
    explicit CDayStream(int64_t nSamplesPerChannel)
        : m_nBytesLeft(nSamplesPerChannel * 2 * kPairBytes)
    {
        for (size_t i = 0; i < m_block.size(); i += 2 * kPairBytes) {
            const int nRaw = kRawCycle[(i / (2 * kPairBytes)) % kRawCycle.size()];
            m_block[i] = static_cast<uint8_t>(0x40 | nRaw >> 6);
            m_block[i + 1] = static_cast<uint8_t>(nRaw & 0x3F);
            m_block[i + 2] = static_cast<uint8_t>(0xC0 | nRaw >> 6);
            m_block[i + 3] = static_cast<uint8_t>(0x80 | (nRaw & 0x3F));
        }
    }

    uint32_t QueuedBytes() override
    {
        return static_cast<uint32_t>(std::min<int64_t>(m_nBytesLeft, m_block.size()));
    }
    int ReadData(void* pBuffer, uint32_t nCount) override
    {
        std::copy_n(m_block.begin(), nCount, static_cast<uint8_t*>(pBuffer));
        m_nBytesLeft -= nCount;
        return static_cast<int>(nCount);
    }
    bool IsEmpty() const { return m_nBytesLeft == 0; }

private:
    // A whole number of cycles of both channels, so every block starts the cycle again.
    std::array<uint8_t, CStreamDecoder::kBufferSize> m_block{};
    int64_t m_nBytesLeft;
};

// Counts the lines of the recording as the disk would take them, and keeps the last one.
class CLineCounter {
public:
    CLineCounter()
        : m_path(std::filesystem::temp_directory_path() /
                 ("zentrix-day-" + std::to_string(getpid())))
    {
        if (::mkfifo(m_path.c_str(), 0600) != 0) {
            std::perror("mkfifo");
            std::exit(2);
        }
        // Opened first, without waiting, so that the recording's open finds a reader.
        m_fd = ::open(m_path.c_str(), O_RDONLY | O_NONBLOCK);
    }
    ~CLineCounter()
    {
        if (m_thread.joinable()) {
            m_thread.join();
        }
        ::close(m_fd);
        std::filesystem::remove(m_path);
    }

    std::string Path() const { return m_path.string(); }
    // Once the recording has opened the pipe.
    void Start()
    {
        ::fcntl(m_fd, F_SETFL, 0);
        m_thread = std::thread([this] { Count(); });
    }
    void WaitUntilClosed() { m_thread.join(); }
    int64_t Lines() const { return m_nLines; }
    const std::string& LastLine() const { return m_strLastLine; }

private:
    void Count()
    {
        std::vector<char> buffer(1 << 20);
        std::string current;
        for (ssize_t n; (n = ::read(m_fd, buffer.data(), buffer.size())) > 0;) {
            for (ssize_t i = 0; i < n; ++i) {
                if (buffer[i] == '\n') {
                    ++m_nLines;
                    m_strLastLine = current;
                    current.clear();
                } else if (current.size() < 64) {
                    current.push_back(buffer[i]);
                }
            }
        }
    }

    std::filesystem::path m_path;
    int m_fd = -1;
    std::thread m_thread;
    int64_t m_nLines = 0;
    std::string m_strLastLine;
};

void PlugHead(CDetectorChannel& channel, uint16_t nType, CDeviceEventSink& sink)
{
    channel.m_connector[4] = nType;
    channel.m_connector[5] = 0;
    channel.m_bActive = 1;
    channel.m_nScale = kOneUnitRow;
    channel.SetEventSink(&sink);
}

// What a channel with this head makes of each raw value of the cycle.
std::vector<double> ValuesOfCycle(uint16_t nType)
{
    CManualClock clock;
    CHistogramScrollCounter scroll;
    CDeviceEventMailbox mailbox;
    CDetectorChannel channel(1, clock, scroll);
    PlugHead(channel, nType, mailbox);
    std::vector<double> values;
    for (int i = 0; i < kInRangeOfCycle; ++i) {
        channel.AddSample(static_cast<uint8_t>(kRawCycle[i] >> 6),
                          static_cast<uint8_t>(kRawCycle[i] & 0x3F));
        values.push_back(channel.m_fValue);
    }
    return values;
}

class CReport {
public:
    void Count(const char* pszName, int64_t nValue, int64_t nExpected)
    {
        Line(pszName, std::to_string(nValue), std::to_string(nExpected), nValue == nExpected);
    }
    void Figure(const char* pszName, double dValue, double dExpected, double dRelative)
    {
        char value[32];
        char expected[32];
        std::snprintf(value, sizeof value, "%.9g", dValue);
        std::snprintf(expected, sizeof expected, "%.9g", dExpected);
        Line(pszName, value, expected,
             std::fabs(dValue - dExpected) <= dRelative * std::fabs(dExpected));
    }
    void Line(const char* pszName, const std::string& value, const std::string& expected, bool bOk)
    {
        std::printf("  %-34s %16s  (must be %s)%s\n", pszName, value.c_str(), expected.c_str(),
                    bOk ? "" : "  WRONG");
        m_bAllRight = m_bAllRight && bOk;
    }
    bool AllRight() const { return m_bAllRight; }

private:
    bool m_bAllRight = true;
};

// Mean and population standard deviation of the in-range values, as the cycle repeats.
void ReportStatistics(CReport& report, const CDetectorChannel& channel,
                      const std::vector<double>& values, int64_t nInRange)
{
    double dSum = 0.0;
    double dSquares = 0.0;
    for (double v : values) {
        dSum += v;
        dSquares += v * v;
    }
    const double dMean = dSum / static_cast<double>(values.size());
    const double dStdDev = std::sqrt(dSquares / static_cast<double>(values.size()) - dMean * dMean);
    report.Count("statistics count", channel.m_nAvgCount, nInRange);
    // The panels show six digits.
    report.Figure("average", channel.m_dAverage, dMean, 1e-6);
    report.Figure("standard deviation", channel.StdDeviation(), dStdDev, 1e-6);
    report.Figure("maximum", channel.m_dMax, *std::max_element(values.begin(), values.end()), 0);
    report.Figure("minimum", channel.m_dMin, *std::min_element(values.begin(), values.end()), 0);
    constexpr double kHighRateCorrection = 0.9846202;
    report.Figure("frequency (Hz)", channel.m_dFrequency,
                  static_cast<double>(kLinkSamplesPerSecond) * kHighRateCorrection, 1e-3);
}

}  // namespace

int main(int argc, char** argv)
{
    const int64_t nSamples =
        argc > 1 ? std::atoll(argv[1]) : kLinkSamplesPerSecond * kSecondsPerDay;
    const int64_t nCycleSamples = static_cast<int64_t>(kRawCycle.size());
    constexpr int64_t kSamplesPerPass = CStreamDecoder::kBufferSize / 2 / kPairBytes;
    if (nSamples <= 0 || nSamples % kSamplesPerPass != 0) {
        std::fprintf(stderr, "samples per channel: a positive multiple of %lld\n",
                     static_cast<long long>(kSamplesPerPass));
        return 2;
    }

    CManualClock clock(CManualClock::kTickWrapMs - 10000.0);
    CHistogramScrollCounter scroll;
    CDeviceEventMailbox mailbox;
    CDetectorChannel channel1(1, clock, scroll);
    CDetectorChannel channel2(2, clock, scroll);
    constexpr uint16_t kEnergyHead = 3004;
    constexpr uint16_t kPowerHead = 3005;
    PlugHead(channel1, kEnergyHead, mailbox);
    PlugHead(channel2, kPowerHead, mailbox);

    channel1.m_nSampleRate = kEveryHundredthPulse;
    channel1.m_nSampleRateUnit = CAcquisitionRecorder::kPercentOfPulses;
    channel1.m_nSamplePeriod = 2;
    channel1.m_nSamplePeriodUnit = CAcquisitionRecorder::kDays;
    channel1.m_nTotalDurationUnit = CAcquisitionRecorder::kContinuous;
    channel1.m_bTimeStamp = 1;
    CLineCounter lines;
    channel1.m_strFileName = lines.Path();
    channel2.m_nSampleRate = 100;
    channel2.m_nSampleRateUnit = CAcquisitionRecorder::kPercentOfPulses;
    channel2.m_nSamplePeriod = 1;
    channel2.m_nSamplePeriodUnit = CAcquisitionRecorder::kPulsesOrPeriods;
    channel2.m_nTotalDurationUnit = CAcquisitionRecorder::kContinuous;
    if (!channel1.StartAcquisition() || !channel2.StartAcquisition()) {
        std::fprintf(stderr, "the recordings did not start\n");
        return 2;
    }
    lines.Start();

    CStreamDecoder decoder(channel1, channel2, mailbox);
    CDayStream stream(nSamples);
    const auto started = std::chrono::steady_clock::now();
    int64_t nDone = 0;
    int64_t nClockUs = 0;
    int nTenths = 0;
    while (!stream.IsEmpty()) {
        nDone += decoder.RunPass(stream, false) / (2 * kPairBytes);
        // The clock moves by the time these samples take on the link, kept exact over the day.
        const int64_t nDueUs = nDone * 1'000'000 / kLinkSamplesPerSecond;
        clock.AdvanceMs(static_cast<double>(nDueUs - nClockUs) / 1000.0);
        nClockUs = nDueUs;
        if (nDone * 10 >= nSamples * (nTenths + 1)) {
            ++nTenths;
            std::printf(
                "%3d %% of the day after %.0f s\n", nTenths * 10,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
            std::fflush(stdout);
        }
    }
    const double dSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const bool bStillRecording = channel1.m_bAcquiring != 0;
    channel1.StopAcquisition();
    channel2.StopAcquisition();
    lines.WaitUntilClosed();

    std::printf(
        "\n%lld samples per channel (%.3f days of the link's full rate) in %.1f s: "
        "%.1f million samples/s through both channels\n",
        static_cast<long long>(nSamples),
        static_cast<double>(nSamples) / (kLinkSamplesPerSecond * kSecondsPerDay), dSeconds,
        2.0 * static_cast<double>(nSamples) / dSeconds / 1e6);
    const int64_t nInRange = nSamples / nCycleSamples * kInRangeOfCycle;
    const int64_t nPoints1 = nSamples / 100;
    CReport report;
    std::printf("channel 1 (energy head, every hundredth pulse recorded):\n");
    report.Line("still recording at the end", bStillRecording ? "yes" : "no", "yes",
                bStillRecording);
    report.Count("pulses", channel1.m_nPulseCount, nSamples);
    report.Count("points in the period", channel1.m_nPointsInPeriod, nPoints1);
    report.Count("periods done", channel1.m_nPeriodsDone, 0);
    report.Count("lines in the file", lines.Lines(), 5 + nPoints1);
    // The clock moves after each pass, so the last pass's points carry its start time.
    const double dLastPassSeconds =
        static_cast<double>(nSamples - kSamplesPerPass) / kLinkSamplesPerSecond;
    report.Figure("time of the last line (s)", std::strtod(lines.LastLine().c_str(), nullptr),
                  dLastPassSeconds, 1e-5);
    ReportStatistics(report, channel1, ValuesOfCycle(kEnergyHead), nInRange);
    const int64_t nPerRaw = nSamples / nCycleSamples;
    for (int i = 0; i < kInRangeOfCycle; ++i) {
        const int nBin = static_cast<int>(static_cast<float>(kRawCycle[i]) / 4095.0f * 127.0f);
        const std::string name = "histogram bin " + std::to_string(nBin);
        report.Count(name.c_str(), channel1.m_histogram[nBin],
                     std::min<int64_t>(nPerRaw, CEnergyHistograms::kMaxCount));
    }
    int64_t nAllBins = 0;
    for (int32_t nCount : channel1.m_histogram) {
        nAllBins += nCount;
    }
    report.Count("histogram, all bins", nAllBins,
                 kInRangeOfCycle * std::min<int64_t>(nPerRaw, CEnergyHistograms::kMaxCount));
    const float fHighestCell =
        *std::max_element(channel1.m_histogram3D.begin(), channel1.m_histogram3D.end());
    report.Line("3D histogram, highest cell", std::to_string(fHighestCell), "at most 50.1",
                fHighestCell <= 50.1f + 1e-3f);

    std::printf("channel 2 (power head, a period per sample, no file):\n");
    report.Count("periods done", channel2.m_nPeriodsDone, nSamples);
    report.Count("pulses since the last period", channel2.m_nPulseCount, 0);
    ReportStatistics(report, channel2, ValuesOfCycle(kPowerHead), nInRange);
    std::printf("link:\n");
    report.Count("framing errors", mailbox.Count(EDeviceEvent::FramingError), 0);
    report.Count("recording failures", mailbox.Count(EDeviceEvent::RecordingFailed1), 0);
    std::printf("%s\n", report.AllRight() ? "every figure right" : "WRONG FIGURES");
    return report.AllRight() ? 0 : 1;
}
