#include "link/StreamDecoder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include "channel/DetectorChannel.h"
#include "channel/DeviceEvents.h"
#include "link/TestChannels.h"

namespace {

// The port's input queue as the decoder sees it.
class CQueuedBytes final : public CByteSource {
public:
    void Append(const std::vector<uint8_t>& bytes)
    {
        m_queue.insert(m_queue.end(), bytes.begin(), bytes.end());
    }
    void FailReads(bool bFail) { m_bFailReads = bFail; }
    size_t Size() const { return m_queue.size(); }

    uint32_t QueuedBytes() override { return static_cast<uint32_t>(m_queue.size()); }
    int ReadData(void* pBuffer, uint32_t nCount) override
    {
        if (m_bFailReads) {
            return -1;
        }
        auto* pBytes = static_cast<uint8_t*>(pBuffer);
        uint32_t nRead = 0;
        for (; nRead < nCount && !m_queue.empty(); ++nRead) {
            pBytes[nRead] = m_queue.front();
            m_queue.pop_front();
        }
        return static_cast<int>(nRead);
    }

private:
    std::deque<uint8_t> m_queue;
    bool m_bFailReads = false;
};

struct Pass {
    std::vector<uint8_t> bytes;  // arrive before the pass
    bool bSynchronous = false;
    bool bReadFails = false;
};

struct Received {
    uint32_t nSamples1 = 0;
    int32_t nLast1 = 0;
    uint32_t nSamples2 = 0;
    int32_t nLast2 = 0;
    uint32_t nFramingErrors = 0;
    uint32_t nSkipped = 0;
    size_t nLeftQueued = 0;
};

struct Case {
    const char* pszName;
    std::vector<Pass> passes;
    Received expected;
};

void PrintTo(const Case& c, std::ostream* pStream)
{
    *pStream << c.pszName;
}

std::vector<uint8_t> Repeated(std::vector<uint8_t> pattern, size_t nTimes)
{
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < nTimes; ++i) {
        bytes.insert(bytes.end(), pattern.begin(), pattern.end());
    }
    return bytes;
}

class StreamDecoderTest : public ::testing::TestWithParam<Case> {
protected:
    Received Run(const std::vector<Pass>& passes)
    {
        CStreamDecoder decoder(m_channels.m_channel1, m_channels.m_channel2, m_channels.m_mailbox);
        for (const Pass& pass : passes) {
            m_source.Append(pass.bytes);
            m_source.FailReads(pass.bReadFails);
            decoder.RunPass(m_source, pass.bSynchronous);
        }
        const CDeviceEventMailbox& mailbox = m_channels.m_mailbox;
        return {mailbox.Count(EDeviceEvent::Sample1),
                m_channels.m_channel1.m_nRawSample,
                mailbox.Count(EDeviceEvent::Sample2),
                m_channels.m_channel2.m_nRawSample,
                mailbox.Count(EDeviceEvent::FramingError),
                mailbox.Count(EDeviceEvent::SkippedByte),
                m_source.Size()};
    }

    CTestChannels m_channels;
    CQueuedBytes m_source;
};

TEST_P(StreamDecoderTest, DecodesPasses)
{
    const Received got = Run(GetParam().passes);
    const Received& want = GetParam().expected;
    EXPECT_EQ(got.nSamples1, want.nSamples1);
    EXPECT_EQ(got.nLast1, want.nLast1);
    EXPECT_EQ(got.nSamples2, want.nSamples2);
    EXPECT_EQ(got.nLast2, want.nLast2);
    EXPECT_EQ(got.nFramingErrors, want.nFramingErrors);
    EXPECT_EQ(got.nSkipped, want.nSkipped);
    EXPECT_EQ(got.nLeftQueued, want.nLeftQueued);
}

// Sample 66 is hi6 1, lo6 2; 67 is lo6 3, 69 lo6 5; 196 is hi6 3, lo6 4. The figures are
// samples and last sample of channel 1 and of channel 2, framing errors, bytes skipped, and
// bytes left queued.
const Case kCases[] = {
    {"Channel1Pair", {{{0x41, 0x02}}}, {1, 66, 0, 0, 0, 0, 0}},
    {"Channel2Pair", {{{0xC1, 0x82}}}, {0, 0, 1, 66, 0, 0, 0}},
    // Decided by the byte after it: here the line goes quiet.
    {"Channel2IgnoresBit6OfSecondByte", {{{0xC1, 0xC2}}, {{}}}, {0, 0, 1, 66, 0, 0, 0}},
    {"PairHeldForTheNextByteAcrossPasses",
     {{{0xC1, 0xC2}}, {{0xC3, 0x84}}},
     {0, 0, 2, 196, 0, 0, 0}},
    {"HeldPairLostItsSecondByte", {{{0xC1, 0xC2}}, {{0x84}}}, {0, 0, 1, 132, 1, 1, 0}},
    {"HeldPairKeptWhenReadFails",
     {{{0xC1, 0xC2}}, {{0x84}, false, true}, {{}}},
     {0, 0, 1, 132, 1, 1, 0}},
    // Its second byte could begin a pair, but the byte after it begins one too.
    {"Channel2SecondByteWithBit6BeforeAPair",
     {{{0xC1, 0xC2, 0xC3, 0x84}}},
     {0, 0, 2, 196, 0, 0, 0}},
    {"InterleavedChannels", {{{0xC1, 0x83, 0x41, 0x02, 0xFF, 0xBF}}}, {1, 66, 2, 4095, 0, 0, 0}},
    {"StraySecondByteSkipped", {{{0x02, 0x41, 0x02}}}, {1, 66, 0, 0, 1, 1, 0}},
    {"OddTailCarriedIntoNextPass", {{{0x41, 0x02, 0x41}}, {{0x05}}}, {2, 69, 0, 0, 0, 0, 0}},
    {"CarryWaitsThroughEmptyPasses",
     {{{0x41, 0x02, 0x41}}, {{}}, {{}}, {{0x05}}},
     {2, 69, 0, 0, 0, 0, 0}},
    // Decoding the carry against the zero-filled buffer would invent sample 64.
    {"CarryKeptWhenReadFails",
     {{{0x41, 0x02, 0x41}}, {{0x05}, false, true}, {{}}},
     {2, 69, 0, 0, 0, 0, 0}},
    // A pair split between two polls loses nothing.
    {"OneBytePassCarried", {{{0x41}}, {{0x02}}}, {1, 66, 0, 0, 0, 0, 0}},
    {"LoneSecondByteAtTheEndSkipped",
     {{{0x41, 0x02, 0x02}}, {{0x41, 0x03}}},
     {2, 67, 0, 0, 1, 1, 0}},
    // Each byte that cannot begin a pair which fits is skipped; a run of them is one error.
    {"BadPairIsOneFramingError", {{{0x41, 0x41}}}, {0, 0, 0, 0, 1, 1, 0}},
    {"Channel1SecondByteMustHaveTopBits00", {{{0x41, 0x42, 0x41, 0x82}}}, {0, 0, 0, 0, 1, 4, 0}},
    {"Channel2SecondByteMustHaveBit7", {{{0xC1, 0x02}}}, {0, 0, 0, 0, 1, 2, 0}},
    {"RunsOfSkippedBytesCountOnceEach",
     {{{0x02, 0x03, 0x41, 0x02, 0x80, 0x41, 0x03}}},
     {2, 67, 0, 0, 2, 3, 0}},
    // A byte lost on the line costs the sample it belonged to and no other, within a pass
    // and across the end of one.
    {"LostSecondByteOfChannel1",
     {{{0x41, 0x02, 0x41, 0x41, 0x04, 0x41, 0x05}}},
     {3, 69, 0, 0, 1, 1, 0}},
    {"LostFirstByteOfChannel2", {{{0x41, 0x02, 0x82, 0x41, 0x03}}}, {2, 67, 0, 0, 1, 1, 0}},
    // The first byte of the next pair could pass for channel 2's second byte: the byte after
    // it, which can only be a second byte, tells.
    {"LostSecondByteOfChannel2BeforeChannel2",
     {{{0xC1, 0x82, 0xC2, 0xC3, 0x84}}},
     {0, 0, 2, 196, 1, 1, 0}},
    {"LostSecondByteOfChannel2BeforeChannel1",
     {{{0xC1, 0x82, 0xC2, 0x41, 0x03}}},
     {1, 67, 1, 66, 1, 1, 0}},
    {"LostByteAtTheEndOfAPass", {{{0x41, 0x02, 0x41}}, {{0x41, 0x03}}}, {2, 67, 0, 0, 1, 1, 0}},
    {"SynchronousReadsFourOfSix",
     {{{0x41, 0x02, 0xC1, 0x82, 0x41, 0x03}, true}},
     {1, 66, 1, 66, 0, 0, 2}},
    {"SynchronousReadsNothingOfThree", {{{0x41, 0x02, 0x41}, true}}, {0, 0, 0, 0, 0, 0, 3}},
    // The carried byte is the first of the next pair on the line, in either mode.
    {"SynchronousPassTakesTheCarryFirst",
     {{{0x41, 0x02, 0x41}}, {{0x05, 0xC1, 0x82, 0x41, 0x03}, true}, {{}, true}},
     {2, 69, 1, 66, 0, 0, 2}},
    {"SynchronousPassesRealignAfterALostByte",
     {{{0x41, 0x02, 0xC1, 0x82, 0x41, 0xC1, 0x82, 0x41, 0x02, 0xC1, 0x83}, true},
      {{}, true},
      {{}, true}},
     {2, 66, 3, 67, 1, 1, 0}},
    {"FullBufferLeavesRestQueued", {{Repeated({0x41, 0x02}, 4100)}}, {4096, 66, 0, 0, 0, 0, 8}},
    {"CarryTakesOneByteOfBuffer",
     {{{0x41, 0x02, 0x41}}, {Repeated({0x05, 0x41}, 4096)}},
     {1 + 4096, 69, 0, 0, 0, 0, 1}},
};

INSTANTIATE_TEST_SUITE_P(Passes, StreamDecoderTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.pszName); });

}  // namespace
