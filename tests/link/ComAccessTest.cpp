/*
 * Tests ComAccess against a real pseudo-terminal: how port names become device paths, how a failed
 * open reports the system error and leaves the port closed, the raw 8N1 line it sets up, and how
 * reads and writes behave on zero counts, a closed port, an idle line, a full line and a hung-up
 * line.
 */
#include "link/ComAccess.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "link/ErrorText.h"
#include "link/PseudoTerminal.h"

namespace {

using namespace std::chrono_literals;

// Bytes a terminal in its default mode would swallow or rewrite: XON, XOFF, CR, LF, NUL,
// interrupt and a top-bit byte.
const std::vector<uint8_t> kControlBytes = {0x11, 0x13, 0x0D, 0x0A, 0x00, 0x03, 0xFF, 0x41};

// Polls the queued count and reads at most 256 bytes at a time until nCount bytes arrive or 5 s
// pass, sleeping 1 ms whenever nothing is read; it may return fewer bytes than asked for.
std::vector<uint8_t> ReadQueued(ComAccess& port, size_t nCount)
{
    std::vector<uint8_t> received;
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (received.size() < nCount && std::chrono::steady_clock::now() < deadline) {
        uint8_t buffer[256];
        const uint32_t nQueued = std::min<uint32_t>(port.QueuedBytes(), sizeof buffer);
        const int nRead = port.ReadData(buffer, nQueued);
        if (nRead > 0) {
            received.insert(received.end(), buffer, buffer + nRead);
        } else {
            std::this_thread::sleep_for(1ms);
        }
    }
    return received;
}

// Only bare names get "/dev/" in front; a name holding a slash, absolute or relative, is used as
// it is.
TEST(ComAccessTest, DevicePathPrefixesBareNamesOnly)
{
    struct Case {
        const char* pszName;
        const char* pszPath;
    };
    const Case kCases[] = {
        {"ttyUSB0", "/dev/ttyUSB0"},
        {"ttyS3", "/dev/ttyS3"},
        {"/dev/pts/7", "/dev/pts/7"},
        {"serial/by-id/usb-unit", "serial/by-id/usb-unit"},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(ComAccess::DevicePath(c.pszName), c.pszPath) << c.pszName;
    }
}

// Open returns 0 on failure, and the error text is the message, then ": (errno) ", the system's
// text for that errno, and a newline; for example, ENOENT for a missing device.
TEST(ComAccessTest, FailedOpenLeavesPortClosedWithSystemReason)
{
    struct Case {
        const char* pszPath;
        const char* pszMessage;
        int nError;
    };
    const Case kCases[] = {
        {"/dev/zentrix-no-such-port", "Open(): cannot open /dev/zentrix-no-such-port\r\n", ENOENT},
        // A device that is not a serial line has no line settings to read.
        {"/dev/null", "Open(): GetCommState() failed\r\n", ENOTTY},
    };
    for (const Case& c : kCases) {
        ComAccess port;
        EXPECT_EQ(port.Open(c.pszPath, ComAccess::kBaudRate), 0) << c.pszPath;
        EXPECT_FALSE(port.IsOpen()) << c.pszPath;
        const std::string strExpected = std::string(c.pszMessage) + ": (" +
                                        std::to_string(c.nError) + ") " + std::strerror(c.nError) +
                                        "\n";
        EXPECT_EQ(port.ErrorText(), strExpected);
    }
}

// Opening a new path on an open port closes the old line even when the new open fails.
TEST(ComAccessTest, FailedOpenClosesThePortOpenBefore)
{
    CPseudoTerminal terminal;
    ComAccess port;
    ASSERT_EQ(port.Open(terminal.SlavePath(), ComAccess::kBaudRate), 1) << port.ErrorText();
    EXPECT_EQ(port.Open("/dev/zentrix-no-such-port", ComAccess::kBaudRate), 0);
    EXPECT_FALSE(port.IsOpen());
}

TEST(ComAccessTest, ErrorTextIsCutAt255Characters)
{
    CErrorText text;
    const std::string strLong(300, 'x');
    text.Set(strLong.c_str(), EIO);
    // The kept text is one character shorter than kCapacity.
    EXPECT_EQ(text.Text(), strLong.substr(0, CErrorText::kCapacity - 1));
}

// A zero count returns 0 whether the port is open or closed. When open, the queued byte is not
// consumed by the zero read, and the zero write sends nothing within 50 ms.
TEST(ComAccessTest, ZeroCountMovesNothingOpenOrClosed)
{
    CPseudoTerminal terminal;
    ComAccess port;
    uint8_t byte = 0;
    EXPECT_EQ(port.WriteData(&byte, 0), 0);
    EXPECT_EQ(port.ReadData(&byte, 0), 0);

    ASSERT_EQ(port.Open(terminal.SlavePath(), ComAccess::kBaudRate), 1) << port.ErrorText();
    terminal.Send({0x41});
    EXPECT_EQ(port.WriteData(&byte, 0), 0);
    EXPECT_EQ(port.ReadData(&byte, 0), 0);
    EXPECT_TRUE(terminal.Receive(1, 50ms).empty());
    EXPECT_EQ(ReadQueued(port, 1), std::vector<uint8_t>{0x41});
}

// On a closed port, reads and writes return -1, the queued count is 0, and Close reports false.
TEST(ComAccessTest, ClosedPortFailsReadsAndWrites)
{
    ComAccess port;
    uint8_t byte = 0;
    EXPECT_EQ(port.WriteData(&byte, 1), -1);
    EXPECT_EQ(port.ErrorText().rfind("WriteData(): WriteFile() failed: (", 0), 0u);
    EXPECT_EQ(port.ReadData(&byte, 1), -1);
    EXPECT_EQ(port.QueuedBytes(), 0u);
    EXPECT_FALSE(port.Close());
}

TEST(ComAccessTest, OpenSetsRaw8N1AndKeepsHardwareFlowControl)
{
    CPseudoTerminal terminal;
    // A second descriptor on the same line lets the test see the settings the port applied.
    const int fdObserver = ::open(terminal.SlavePath().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fdObserver, 0);
    termios before{};
    ASSERT_EQ(::tcgetattr(fdObserver, &before), 0);
    // Parity, two stop bits, hardware and software flow control and CR translation are turned on
    // first, so the test can check that Open clears all but hardware flow control.
    before.c_cflag |= CRTSCTS | PARENB | CSTOPB;
    before.c_iflag |= IXON | IXOFF | ICRNL;
    ASSERT_EQ(::tcsetattr(fdObserver, TCSANOW, &before), 0);

    ComAccess port;
    ASSERT_EQ(port.Open(terminal.SlavePath(), ComAccess::kBaudRate), 1) << port.ErrorText();
    termios after{};
    ASSERT_EQ(::tcgetattr(fdObserver, &after), 0);
    ::close(fdObserver);

    EXPECT_TRUE(after.c_cflag & CRTSCTS);
    EXPECT_EQ(after.c_cflag & (CSIZE | PARENB | CSTOPB), static_cast<tcflag_t>(CS8));
    EXPECT_EQ(after.c_iflag & (IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP), 0u);
    EXPECT_EQ(after.c_oflag & OPOST, 0u);
    EXPECT_EQ(after.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
    // Both speeds come from kBaudRate.
    EXPECT_EQ(::cfgetispeed(&after), static_cast<speed_t>(B921600));
    EXPECT_EQ(::cfgetospeed(&after), static_cast<speed_t>(B921600));
}

// Every control byte must arrive unchanged in each direction.
TEST(ComAccessTest, RawModePassesControlBytesUnchangedBothWays)
{
    CPseudoTerminal terminal;
    ComAccess port;
    ASSERT_EQ(port.Open(terminal.SlavePath(), ComAccess::kBaudRate), 1) << port.ErrorText();

    terminal.Send(kControlBytes);
    EXPECT_EQ(ReadQueued(port, kControlBytes.size()), kControlBytes);

    ASSERT_EQ(port.WriteData(kControlBytes.data(), kControlBytes.size()),
              static_cast<int>(kControlBytes.size()));
    // Nothing more may come back: no CR added before LF, no echo of what the unit sent.
    EXPECT_EQ(terminal.Receive(kControlBytes.size() + 1, 100ms), kControlBytes);

    // WriteText returns the number of bytes written: 4 for a four-character command.
    EXPECT_EQ(port.WriteText("*VER"), 4);
    const std::vector<uint8_t> kVersionCommand = {'*', 'V', 'E', 'R'};
    EXPECT_EQ(terminal.Receive(4), kVersionCommand);
}

// ReadData on an idle line returns 0 without closing the port.
TEST(ComAccessTest, ReadOnIdlePortWaitsBrieflyAndReturnsNothing)
{
    CPseudoTerminal terminal;
    ComAccess port;
    ASSERT_EQ(port.Open(terminal.SlavePath(), ComAccess::kBaudRate), 1) << port.ErrorText();
    uint8_t buffer[16];
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(port.ReadData(buffer, sizeof buffer), 0);
    // It waits for a first character, but only for a moment (a read that blocked would
    // hit the test's time-out instead).
    EXPECT_GE(std::chrono::steady_clock::now() - start, 1ms);
    EXPECT_TRUE(port.IsOpen());
}

// The 256 KiB block holds i*7 taken modulo 256, so lost or reordered bytes show. The master is
// drained on another thread while WriteData runs until every byte is out and returns the full
// count.
TEST(ComAccessTest, WriteLargerThanTheLineBufferCompletes)
{
    CPseudoTerminal terminal;
    ComAccess port;
    ASSERT_EQ(port.Open(terminal.SlavePath(), ComAccess::kBaudRate), 1) << port.ErrorText();
    std::vector<uint8_t> block(256 * 1024);
    for (size_t i = 0; i < block.size(); ++i) {
        block[i] = static_cast<uint8_t>(i * 7);
    }
    auto received = std::async(std::launch::async, [&] { return terminal.Receive(block.size()); });
    EXPECT_EQ(port.WriteData(block.data(), block.size()), static_cast<int>(block.size()));
    EXPECT_EQ(received.get(), block);
}

// Close, called from the test thread while another thread's write waits for room, makes that write
// return -1 and leaves the port closed.
TEST(ComAccessTest, CloseReleasesAWriteWaitingForRoom)
{
    CPseudoTerminal terminal;
    ComAccess port;
    ASSERT_EQ(port.Open(terminal.SlavePath(), ComAccess::kBaudRate), 1) << port.ErrorText();
    // Nobody drains the master, so the write fills the line and waits for room.
    const std::vector<uint8_t> block(1024 * 1024, 0x55);
    auto written =
        std::async(std::launch::async, [&] { return port.WriteData(block.data(), block.size()); });
    std::this_thread::sleep_for(50ms);
    EXPECT_TRUE(port.Close());
    EXPECT_EQ(written.get(), -1);
    EXPECT_FALSE(port.IsOpen());
}

// After the master hangs up, HasHungUp turns true and writes fail with EIO, whose errno 5 appears
// in the error text.
TEST(ComAccessTest, HangUpIsSeenAndWritesFail)
{
    CPseudoTerminal terminal;
    ComAccess port;
    ASSERT_EQ(port.Open(terminal.SlavePath(), ComAccess::kBaudRate), 1) << port.ErrorText();
    EXPECT_FALSE(port.HasHungUp());
    terminal.HangUp();
    EXPECT_TRUE(port.HasHungUp());
    EXPECT_EQ(port.WriteText("*CS1"), -1);
    EXPECT_EQ(port.ErrorText(),
              std::string("WriteData(): WriteFile() failed: (5) ") + std::strerror(EIO) + "\n");
    // A failed write leaves the port open; closing it is the caller's decision.
    EXPECT_TRUE(port.IsOpen());
}

}  // namespace
