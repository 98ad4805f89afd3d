// How fast one reader pass decodes a full buffer of the sample stream into two real channels
// (conversion, statistics, histograms included). The link delivers 92,160 bytes/s at most; the
// figures say how much of one core the reader needs for that.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "channel/DetectorChannel.h"
#include "channel/DeviceEvents.h"
#include "link/ByteSource.h"
#include "link/StreamDecoder.h"

namespace {

// An input queue that always holds one more full buffer of interleaved samples of both
// channels, with varying values.
class CEndlessStream final : public CByteSource {
public:
    CEndlessStream() : m_block(CStreamDecoder::kBufferSize)
    {
        for (size_t i = 0; i + 3 < m_block.size(); i += 4) {
            const auto nValue = static_cast<uint8_t>(i / 4);
            m_block[i] = 0x40 | (nValue & 0x3F);
            m_block[i + 1] = (nValue * 7) & 0x3F;
            m_block[i + 2] = 0xC0 | ((nValue * 3) & 0x3F);
            m_block[i + 3] = 0x80 | (nValue & 0x3F);
        }
    }

    uint32_t QueuedBytes() override { return static_cast<uint32_t>(m_block.size()); }
    int ReadData(void* pBuffer, uint32_t nCount) override
    {
        const uint32_t nRead = std::min<uint32_t>(nCount, static_cast<uint32_t>(m_block.size()));
        std::copy_n(m_block.begin(), nRead, static_cast<uint8_t*>(pBuffer));
        return static_cast<int>(nRead);
    }

private:
    std::vector<uint8_t> m_block;
};

void PlugHead(CDetectorChannel& channel, uint16_t nType, CDeviceEventSink& sink)
{
    channel.m_connector[4] = nType;
    channel.m_connector[5] = 0;
    channel.m_bActive = 1;
    channel.SetEventSink(&sink);
}

void BM_DecodeFullPasses(benchmark::State& state)
{
    constexpr uint16_t kThermalPowerType = 2;
    constexpr uint16_t kEnergyType = 1003;
    CDeviceEventMailbox mailbox;
    CHistogramScrollCounter scroll;
    CDetectorChannel channel1(1, CSteadyClock::Instance(), scroll);
    CDetectorChannel channel2(2, CSteadyClock::Instance(), scroll);
    PlugHead(channel1, kThermalPowerType, mailbox);
    PlugHead(channel2, kEnergyType, mailbox);
    CStreamDecoder decoder(channel1, channel2, mailbox);
    CEndlessStream stream;

    int64_t nBytes = 0;
    for (auto _ : state) {
        nBytes += decoder.RunPass(stream, false);
    }
    constexpr int64_t kBytesPerSample = 2;
    state.SetBytesProcessed(nBytes);
    state.SetItemsProcessed(nBytes / kBytesPerSample);
    state.counters["framing_errors"] = mailbox.Count(EDeviceEvent::FramingError);
}
BENCHMARK(BM_DecodeFullPasses);

}  // namespace

BENCHMARK_MAIN();
