// Arbitrary bytes through the reader thread's stream decoder into two real channels: the input
// decides how the bytes arrive between passes, which reads come short or fail, which passes
// run in synchronous mode and how far the clock moves.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz/FuzzChannels.h"
#include "link/ByteSource.h"
#include "link/StreamDecoder.h"

namespace {

// The input queue of the port, filled by the fuzzer between passes.
class CArrivingBytes final : public CByteSource {
public:
    uint32_t QueuedBytes() override { return static_cast<uint32_t>(m_queued.size()); }
    int ReadData(void* pBuffer, uint32_t nCount) override
    {
        if (m_bFailNextRead) {
            return -1;
        }
        const size_t n = std::min<size_t>({nCount, m_queued.size(), m_nReadLimit});
        std::memcpy(pBuffer, m_queued.data(), n);
        m_queued.erase(m_queued.begin(), m_queued.begin() + static_cast<long>(n));
        return static_cast<int>(n);
    }

    std::vector<uint8_t> m_queued;
    bool m_bFailNextRead = false;
    size_t m_nReadLimit = SIZE_MAX;
};

void Require(bool bHolds)
{
    if (!bHolds) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    FuzzedDataProvider input(pData, nSize);
    CFuzzChannels channels;
    CStreamDecoder decoder(channels.m_channel1, channels.m_channel2, channels.m_mailbox);
    CArrivingBytes port;
    size_t nArrived = 0;
    while (input.remaining_bytes() > 0) {
        const bool bSynchronous = input.ConsumeBool();
        port.m_bFailNextRead = input.ConsumeIntegralInRange<int>(0, 15) == 0;
        port.m_nReadLimit = input.ConsumeBool() ? SIZE_MAX : input.ConsumeIntegral<uint16_t>();
        channels.m_clock.AdvanceMs(input.ConsumeIntegralInRange<int>(0, 3000));
        const std::vector<uint8_t> bytes =
            input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange<size_t>(0, 9000));
        port.m_queued.insert(port.m_queued.end(), bytes.begin(), bytes.end());
        nArrived += bytes.size();
        const int nRead = decoder.RunPass(port, bSynchronous);
        Require(nRead >= -1 && nRead <= static_cast<int>(CStreamDecoder::kBufferSize));
    }
    // Every sample stands for two bytes that arrived and every skipped byte for one; each
    // framing error begins a run of skipped bytes. A sample is 12 bits.
    const CDeviceEventMailbox& mailbox = channels.m_mailbox;
    const size_t nSamples =
        mailbox.Count(EDeviceEvent::Sample1) + mailbox.Count(EDeviceEvent::Sample2);
    const size_t nSkipped = mailbox.Count(EDeviceEvent::SkippedByte);
    Require(2 * nSamples + nSkipped <= nArrived);
    Require(mailbox.Count(EDeviceEvent::FramingError) <= nSkipped);
    for (const CDetectorChannel* pChannel : {&channels.m_channel1, &channels.m_channel2}) {
        Require(pChannel->m_nRawSample >= 0 && pChannel->m_nRawSample <= 4095);
    }
    return 0;
}
