// The decoder against the simulated unit's own framing with its stream faults (--drop-bytes,
// --bad-pairs): both channels interleaved, read in passes of every size, across pass ends. A
// byte lost on the line may cost the sample it belonged to, and no other.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <ostream>
#include <string>

#include "link/ByteSource.h"
#include "link/StreamDecoder.h"
#include "link/TestChannels.h"
#include "sim/OutputQueue.h"
#include "sim/PairFramer.h"

namespace {

// Not a multiple of any fault's period: the stream ends on a whole pair.
constexpr int kPairs = 199'999;

// The unit's line as the port sees it: each read takes what the next pass would find queued,
// in sizes that vary from a single byte to more than the decoder's buffer.
class CLine final : public CByteSource {
public:
    explicit CLine(kelvra::COutputQueue& queue) : m_queue(queue) {}

    uint32_t QueuedBytes() override
    {
        static constexpr std::array<uint32_t, 9> kArrivals = {1,   2,    3,    7,   64,
                                                              511, 1000, 4097, 9000};
        m_nArriving = std::min<size_t>(kArrivals[m_nPass++ % kArrivals.size()], m_queue.Size());
        return static_cast<uint32_t>(m_nArriving);
    }
    int ReadData(void* pBuffer, uint32_t nCount) override
    {
        const size_t n = std::min<size_t>(nCount, m_nArriving);
        std::copy_n(m_queue.Data(), n, static_cast<uint8_t*>(pBuffer));
        const kelvra::COutputQueue::CSampleCounts sent = m_queue.Consume(n);
        m_nSent[0] += sent[0];
        m_nSent[1] += sent[1];
        return static_cast<int>(n);
    }

    std::array<uint64_t, 2> m_nSent{};  // whole samples that went out on each channel

private:
    kelvra::COutputQueue& m_queue;
    size_t m_nArriving = 0;
    size_t m_nPass = 0;
};

struct SFaults {
    const char* pszName;
    int nDropByteEvery;
    int nBadPairEvery;
};

void PrintTo(const SFaults& faults, std::ostream* pStream)
{
    *pStream << faults.pszName;
}

// What the faults cost: the bytes that fit no pair (a dropped pair's first byte, both bytes of
// a bad pair), and the breaks in the pairing, one for each run of faulty pairs in a row.
struct SCost {
    uint32_t nSkipped = 0;
    uint32_t nBreaks = 0;
};

SCost CostOf(const SFaults& faults)
{
    const auto isNth = [](int k, int nEvery) { return nEvery > 0 && k % nEvery == 0; };
    SCost cost;
    bool bFaultBefore = false;
    for (int k = 1; k <= kPairs; ++k) {
        const bool bDropped = isNth(k, faults.nDropByteEvery);
        const bool bBad = !bDropped && isNth(k, faults.nBadPairEvery);
        cost.nSkipped += bDropped ? 1 : bBad ? 2 : 0;
        cost.nBreaks += (bDropped || bBad) && !bFaultBefore ? 1 : 0;
        bFaultBefore = bDropped || bBad;
    }
    return cost;
}

class LossyStreamTest : public ::testing::TestWithParam<SFaults> {};

TEST_P(LossyStreamTest, EveryWholeSampleArrivesAndEverySkippedByteIsCounted)
{
    const SFaults& faults = GetParam();
    kelvra::COutputQueue queue;
    kelvra::CPairFramer framer;
    framer.SetFaults(faults.nBadPairEvery, faults.nDropByteEvery);
    // Channels in an irregular order, with values whose low six bits take every pattern.
    uint32_t nState = 12345;
    for (int k = 0; k < kPairs; ++k) {
        nState = nState * 1103515245u + 12345u;
        const int nChannel = (nState >> 16) % 3 == 0 ? 2 : 1;
        framer.Append(queue, nChannel, static_cast<uint16_t>((nState >> 8) & 0xFFF));
    }

    CTestChannels channels;
    CStreamDecoder decoder(channels.m_channel1, channels.m_channel2, channels.m_mailbox);
    CLine line(queue);
    while (queue.Size() > 0) {
        ASSERT_GE(decoder.RunPass(line, false), 0);
    }
    decoder.RunPass(line, false);  // the line goes quiet

    const CDeviceEventMailbox& mailbox = channels.m_mailbox;
    const SCost cost = CostOf(faults);
    EXPECT_EQ(mailbox.Count(EDeviceEvent::Sample1), line.m_nSent[0]);
    EXPECT_EQ(mailbox.Count(EDeviceEvent::Sample2), line.m_nSent[1]);
    EXPECT_EQ(mailbox.Count(EDeviceEvent::SkippedByte), cost.nSkipped);
    EXPECT_EQ(mailbox.Count(EDeviceEvent::FramingError), cost.nBreaks);
}

const SFaults kFaults[] = {
    {"None", 0, 0},
    {"DropEvery1000", 1000, 0},
    {"DropEvery77", 77, 0},
    {"DropEverySecond", 2, 0},
    {"BadEvery50", 0, 50},
    {"DropEvery77BadEvery31", 77, 31},
    {"DropEvery3BadEvery2", 3, 2},
};

INSTANTIATE_TEST_SUITE_P(Faults, LossyStreamTest, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.pszName); });

}  // namespace
