// The cost of one sample through CDetectorChannel::AddSample while a recording queues a line for
// every sample, on the energy path and on the power path, with the program's real clock. The
// link delivers at most 46,080 samples/s; the target is under 50 ns per sample.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "channel/DetectorChannel.h"
#include "channel/DeviceEvents.h"
#include "channel/HistogramScrollCounter.h"

namespace {

constexpr int kTypeOffset = 8;   // bytes 8 to 11 of the head record
constexpr int kOneUnitRow = 24;  // full scale 1 W or 1 J
constexpr int kEnergyHead = 3004;
constexpr int kPowerHead = 3005;
// The file is started again this often, with the clock stopped, so the benchmark does not fill
// the disk. Unpaced samples come far faster than any disk takes their lines: a file's lines
// must fit the writer's queue (about 20 bytes each), or the recording would stop as it does
// when a disk stalls. The clock then times the sample path alone, which is what the reader
// thread pays; the writer thread's disk time is not in it.
constexpr int64_t kSamplesPerFile = 1 << 17;

// Varying readings, none at full scale, so every sample is counted and written.
std::array<uint16_t, 64> MakeRawSamples()
{
    std::array<uint16_t, 64> raws{};
    for (std::size_t i = 0; i < raws.size(); ++i) {
        raws[i] = static_cast<uint16_t>(1000 + 37 * i);
    }
    return raws;
}

class CRecordingChannel {
public:
    CRecordingChannel(int nType, bool bRecord)
        : m_path(std::filesystem::temp_directory_path() /
                 ("zentrix-bench-" + std::to_string(getpid()) + ".txt")),
          m_channel(1, CSteadyClock::Instance(), m_scroll)
    {
        m_channel.m_connector[kTypeOffset / 2] = static_cast<uint16_t>(nType);
        m_channel.m_nScale = kOneUnitRow;
        m_channel.SetEventSink(&m_events);
        // Every sample is a point; the periods never end the recording.
        m_channel.m_nSampleRate = 100;
        m_channel.m_nSampleRateUnit = 0;
        m_channel.m_nSamplePeriod = 1'000'000;
        m_channel.m_nSamplePeriodUnit = 0;
        m_channel.m_nTotalDurationUnit = 6;
        m_channel.m_bTimeStamp = 1;
        if (bRecord) {
            m_channel.m_strFileName = m_path.string();
            Restart();
        }
    }
    ~CRecordingChannel()
    {
        m_channel.StopAcquisition();
        std::filesystem::remove(m_path);
    }

    void Restart()
    {
        m_channel.StopAcquisition();
        m_channel.StartAcquisition();
    }
    bool IsRecording() const { return m_channel.m_strFileName.empty() || m_channel.m_pFile; }

    CDetectorChannel& Channel() { return m_channel; }

private:
    std::filesystem::path m_path;
    CHistogramScrollCounter m_scroll;
    CDeviceEventMailbox m_events;
    CDetectorChannel m_channel;
};

void RunSamples(benchmark::State& state, int nType, bool bRecord)
{
    CRecordingChannel recording(nType, bRecord);
    CDetectorChannel& channel = recording.Channel();
    const auto raws = MakeRawSamples();
    int64_t nSamples = 0;
    for (auto _ : state) {
        const uint16_t nRaw = raws[nSamples % raws.size()];
        channel.AddSample(static_cast<uint8_t>(nRaw >> 6), static_cast<uint8_t>(nRaw & 63));
        if (++nSamples % kSamplesPerFile == 0 && bRecord) {
            state.PauseTiming();
            recording.Restart();
            state.ResumeTiming();
        }
    }
    if (!recording.IsRecording()) {
        state.SkipWithError("the recording stopped");
    }
    // One iteration is one sample: the time column reads as nanoseconds per sample.
    state.SetItemsProcessed(nSamples);
}

void BM_EnergySampleRecorded(benchmark::State& state)
{
    RunSamples(state, kEnergyHead, true);
}
void BM_PowerSampleRecorded(benchmark::State& state)
{
    RunSamples(state, kPowerHead, true);
}
void BM_EnergySampleNotRecorded(benchmark::State& state)
{
    RunSamples(state, kEnergyHead, false);
}

}  // namespace

BENCHMARK(BM_EnergySampleRecorded);
BENCHMARK(BM_PowerSampleRecorded);
BENCHMARK(BM_EnergySampleNotRecorded);

BENCHMARK_MAIN();
