/*
 * Tests how the stream scheduler merges the samples of two unit inputs into one output queue.
 * Inputs builds two started inputs, head types 3 and 3005 on channels 1 and 2, with chosen power
 * sample rates. AppendDue adds whatever is due up to a time, and Drain takes the queue's bytes so
 * they can be decoded.
 */
#include <gtest/gtest.h>

#include <array>

#include "SlavePort.h"
#include "sim/StreamScheduler.h"

using kelvra::CInputConfig;
using kelvra::COutputQueue;
using kelvra::CStreamScheduler;
using kelvra::CUnitInput;

namespace {

std::array<CUnitInput, 2> Inputs(double powerRate1, double powerRate2)
{
    CInputConfig first = CInputConfig::ForHead(3);
    CInputConfig second = CInputConfig::ForHead(3005);
    first.m_signal.m_dPowerSamplesPerSecond = powerRate1;
    second.m_signal.m_dPowerSamplesPerSecond = powerRate2;
    std::array<CUnitInput, 2> inputs = {CUnitInput(first, 1), CUnitInput(second, 2)};
    for (CUnitInput& input : inputs) {
        input.StartStream(0.0);
    }
    return inputs;
}

std::string Drain(COutputQueue& queue)
{
    std::string bytes(reinterpret_cast<const char*>(queue.Data()), queue.Size());
    queue.Consume(queue.Size());
    return bytes;
}

TEST(StreamScheduler, InterleavesBothInputsInTimeOrder)
{
    // At 300 and 70 samples per second, channel 1 is due every 3.33 ms and channel 2 at 0 and
    // 14.29 ms, so 20 ms hold six of one and two of the other in time order.
    auto inputs = Inputs(300.0, 70.0);
    CStreamScheduler scheduler;
    COutputQueue queue;
    scheduler.AppendDue(inputs, 0.0199, queue);  // samples due in the first 20 ms
    std::string channels;
    for (const CDecodedPair& pair : DecodePairs(Drain(queue))) {
        channels += static_cast<char>('0' + pair.m_nChannel);
    }
    EXPECT_EQ(channels, "12111121");
}

TEST(StreamScheduler, LosesNewSamplesWhileTheQueueIsFull)
{
    auto inputs = Inputs(1000.0, 1000.0);
    CStreamScheduler scheduler;
    COutputQueue queue;
    queue.AppendText(std::string(65536, 'x'));  // a line that took nothing for a long time
    scheduler.AppendDue(inputs, 0.0095, queue);
    // At 1000 per second each input has ten samples due by 9.5 ms, and all 20 are lost while the
    // queue keeps only its 65536 filler bytes.
    EXPECT_EQ(queue.Size(), 65536u);
    EXPECT_EQ(scheduler.Discarded(), 20u);
    // Consuming the filler reports no samples for either channel, because appended text carries
    // none.
    EXPECT_EQ(queue.Consume(queue.Size()), (COutputQueue::CSampleCounts{0, 0}));
}

}  // namespace
