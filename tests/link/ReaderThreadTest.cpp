#include "link/ReaderThread.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <thread>
#include <vector>

#include "link/ComAccess.h"
#include "link/PseudoTerminal.h"
#include "link/TestChannels.h"
#include "support/WaitFor.h"

namespace {

using namespace std::chrono_literals;

// The reader of one connection to a pseudo-terminal standing in for the unit.
class ReaderThreadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(m_port.Open(m_terminal.SlavePath(), ComAccess::kBaudRate), 1)
            << m_port.ErrorText();
    }

    // A reader still running when a test fails must not keep the test from ending.
    void TearDown() override
    {
        m_bClosing = 1;
        m_reader.Join();
    }

    void StartReader() { m_reader.Start(m_context); }
    uint32_t Count(EDeviceEvent event) const { return m_channels.m_mailbox.Count(event); }

    CPseudoTerminal m_terminal;
    ComAccess m_port;
    CTestChannels m_channels;
    std::atomic<int> m_bClosing{0};
    std::atomic<int> m_bSynchronous{0};
    const CReaderContext m_context{
        m_port,     m_channels.m_channel1, m_channels.m_channel2, m_channels.m_mailbox,
        m_bClosing, m_bSynchronous};
    CReaderThread m_reader;
};

TEST_F(ReaderThreadTest, DeliversStreamUntilWindowCloses)
{
    StartReader();
    m_terminal.Send({0x41, 0x02, 0xC1, 0x82, 0x41});
    m_terminal.Send({0x05, 0x41, 0x41});
    ASSERT_TRUE(WaitFor([&] { return Count(EDeviceEvent::FramingError) == 1; }));

    m_bClosing = 1;
    m_reader.Join();
    EXPECT_TRUE(m_port.IsOpen());
    EXPECT_EQ(Count(EDeviceEvent::LinkLost), 0u);
    EXPECT_EQ(Count(EDeviceEvent::Sample1), 2u);
    EXPECT_EQ(m_channels.m_channel1.m_nRawSample, 69);
    EXPECT_EQ(Count(EDeviceEvent::Sample2), 1u);
}

TEST_F(ReaderThreadTest, SynchronousModeTakesOneSampleOfEachChannelPerPass)
{
    m_bSynchronous = 1;
    StartReader();
    m_terminal.Send({0x41, 0x02, 0xC1, 0x82, 0x41, 0x03});
    ASSERT_TRUE(WaitFor([&] { return Count(EDeviceEvent::Sample2) == 1; }));
    // The third sample waits for a partner: fewer than four bytes are never read.
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(Count(EDeviceEvent::Sample1), 1u);
    EXPECT_EQ(m_port.QueuedBytes(), 2u);
}

TEST_F(ReaderThreadTest, ClosingThePortWhileTheReaderReadsEndsItQuietly)
{
    StartReader();
    std::atomic<bool> bStreaming{true};
    std::thread unit([&] {
        const std::vector<uint8_t> block(512, 0x41);
        while (bStreaming) {
            m_terminal.Send(block);
            std::this_thread::sleep_for(200us);
        }
    });
    ASSERT_TRUE(WaitFor([&] { return Count(EDeviceEvent::SkippedByte) > 1000; }));
    EXPECT_TRUE(m_port.Close());
    m_reader.Join();
    bStreaming = false;
    unit.join();
    EXPECT_EQ(Count(EDeviceEvent::LinkLost), 0u);
}

TEST_F(ReaderThreadTest, EndsWithItsConnectionEvenWhenThePortIsOpenedAgainAtOnce)
{
    StartReader();
    m_terminal.Send({0x41, 0x02});
    ASSERT_TRUE(WaitFor([&] { return Count(EDeviceEvent::Sample1) == 1; }));
    // A reset closes and reopens the port without waiting for the old reader; the replies of
    // the new connection are not the old reader's to take.
    m_port.Close();
    ASSERT_EQ(m_port.Open(m_terminal.SlavePath(), ComAccess::kBaudRate), 1);
    m_reader.Join();
    m_terminal.Send({0x41, 0x03});
    ASSERT_TRUE(WaitFor([&] { return m_port.QueuedBytes() == 2; }));
    EXPECT_EQ(Count(EDeviceEvent::Sample1), 1u);
    EXPECT_TRUE(m_port.IsOpen());
}

// A unit gone mad (or a line picking up interference) sends random bytes at the link's full
// rate: the framing errors are reported, the samples that happen to fit are taken, and the
// program neither fails nor grows. Two seconds here; scripts/noise.sh runs it for a minute.
TEST_F(ReaderThreadTest, PureNoiseAtTheFullRateIsReportedWithoutGrowing)
{
    const char* pszSeconds = std::getenv("ZENTRIX_NOISE_SECONDS");
    const int nSeconds = pszSeconds != nullptr ? std::atoi(pszSeconds) : 2;
    constexpr int kBytesPerMillisecond = 92;  // 921600 baud, ten bits a byte
    for (CDetectorChannel* pChannel : {&m_channels.m_channel1, &m_channels.m_channel2}) {
        pChannel->m_nScale = 24;
    }
    StartReader();
    // Whatever the first pass leaves allocated for good is not growth.
    m_terminal.Send({0x41, 0x02});
    ASSERT_TRUE(WaitFor([&] { return Count(EDeviceEvent::Sample1) == 1; }));
    const size_t nHeapBefore = mallinfo2().uordblks;

    std::mt19937 random(13);
    std::vector<uint8_t> block(kBytesPerMillisecond);
    auto due = std::chrono::steady_clock::now();
    for (int nMs = 0; nMs < nSeconds * 1000; ++nMs) {
        for (uint8_t& byte : block) {
            byte = static_cast<uint8_t>(random());
        }
        m_terminal.Send(block);
        due += 1ms;
        std::this_thread::sleep_until(due);
    }
    ASSERT_TRUE(WaitFor([&] { return m_port.QueuedBytes() == 0; }));
    std::this_thread::sleep_for(20ms);
    const size_t nHeapAfter = mallinfo2().uordblks;
    m_bClosing = 1;
    m_reader.Join();

    std::printf(
        "%d s of noise: %u framing errors, %u bytes skipped, %u + %u samples, heap "
        "%+lld bytes\n",
        nSeconds, Count(EDeviceEvent::FramingError), Count(EDeviceEvent::SkippedByte),
        Count(EDeviceEvent::Sample1), Count(EDeviceEvent::Sample2),
        static_cast<long long>(nHeapAfter) - static_cast<long long>(nHeapBefore));
    // Every byte went into a sample or was skipped, but for a last one that may still wait for
    // its partner.
    const uint64_t nSent = 2 + static_cast<uint64_t>(nSeconds) * 1000 * kBytesPerMillisecond;
    const uint64_t nTaken =
        2 * (uint64_t{Count(EDeviceEvent::Sample1)} + Count(EDeviceEvent::Sample2)) +
        Count(EDeviceEvent::SkippedByte);
    EXPECT_LE(nTaken, nSent);
    EXPECT_GE(nTaken + 1, nSent);
    EXPECT_GT(Count(EDeviceEvent::FramingError), nSent / 16);
    EXPECT_EQ(Count(EDeviceEvent::LinkLost), 0u);
    EXPECT_TRUE(m_port.IsOpen());
    constexpr size_t kSlack = 64 * 1024;  // the test's own bits and pieces
    EXPECT_LT(nHeapAfter, nHeapBefore + kSlack);
}

// The unit goes away in the middle of a sample, in either reading mode.
class ReaderHangUpTest : public ReaderThreadTest, public ::testing::WithParamInterface<int> {};

TEST_P(ReaderHangUpTest, ClosesThePortAndReportsTheLossOnce)
{
    m_bSynchronous = GetParam();
    StartReader();
    m_terminal.Send({0x41, 0x02, 0xC1, 0x82, 0x41});
    ASSERT_TRUE(WaitFor([&] { return Count(EDeviceEvent::Sample2) == 1; }));
    m_terminal.HangUp();
    m_reader.Join();
    EXPECT_FALSE(m_port.IsOpen());
    EXPECT_EQ(Count(EDeviceEvent::LinkLost), 1u);
    EXPECT_EQ(Count(EDeviceEvent::Sample1), 1u);
}

INSTANTIATE_TEST_SUITE_P(BothModes, ReaderHangUpTest, ::testing::Values(0, 1),
                         [](const auto& info) {
                             return info.param ? "Synchronous" : "FreeRunning";
                         });

}  // namespace
