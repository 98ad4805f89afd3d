/*
 * Drives one end of a simulated unit's serial line from a test. The constructor opens the path
 * non-blocking and puts it in raw mode with software flow control off. Write sends bytes with one
 * unchecked write call, and Read gathers bytes with poll until it has a count, reaches a deadline
 * or sees a hang-up. Ask and ReadFor are thin wrappers over Write and Read, and DecodePairs splits
 * what was read into two-byte samples by their high bits.
 */
#include "SlavePort.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

CSlavePort::CSlavePort(const std::string& path)
    : m_nFd(open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC))
{
    termios settings{};
    // A failed open leaves m_nFd negative and skips the setup; IsOpen reports this.
    if (m_nFd >= 0 && tcgetattr(m_nFd, &settings) == 0) {
        cfmakeraw(&settings);
        // Clears the software flow-control flags so that those control bytes pass through as data.
        settings.c_iflag &= ~(IXON | IXOFF | IXANY);
        tcsetattr(m_nFd, TCSANOW, &settings);
    }
}

CSlavePort::~CSlavePort()
{
    if (m_nFd >= 0) {
        close(m_nFd);
    }
}

void CSlavePort::Write(std::string_view text)
{
    [[maybe_unused]] const ssize_t written = write(m_nFd, text.data(), text.size());
}

std::string CSlavePort::Read(size_t count, std::chrono::milliseconds timeout)
{
    std::string data;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // m_bHungUp is never cleared, so once a hang-up is seen every later Read returns empty at
    // once.
    while (data.size() < count && !m_bHungUp) {
        // The time left is worked out again on each pass, so repeated polls together stay within
        // the timeout.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            break;
        }
        pollfd line{m_nFd, POLLIN, 0};
        // A poll timeout or error just loops; the next pass finds the deadline gone and stops.
        if (poll(&line, 1, static_cast<int>(left.count())) <= 0) {
            continue;
        }
        char buffer[4096];
        // Asks for no more than is still missing, so bytes past count stay on the line for the
        // next call; ReadFor's SIZE_MAX leaves only the buffer size as the limit.
        const size_t wanted = std::min(sizeof buffer, count - data.size());
        const ssize_t got = read(m_nFd, buffer, wanted);
        if (got > 0) {
            data.append(buffer, static_cast<size_t>(got));
        } else if (got == 0 || errno == EIO) {
            m_bHungUp = true;
        }
    }
    return data;
}

std::string CSlavePort::Ask(std::string_view command, size_t replyLength)
{
    Write(command);
    return Read(replyLength);
}

std::string CSlavePort::ReadFor(std::chrono::milliseconds duration)
{
    return Read(SIZE_MAX, duration);
}

std::vector<CDecodedPair> DecodePairs(std::string_view stream)
{
    std::vector<CDecodedPair> pairs;
    for (size_t i = 0; i + 1 < stream.size(); i += 2) {
        const auto first = static_cast<uint8_t>(stream[i]);
        const auto second = static_cast<uint8_t>(stream[i + 1]);
        // Each byte carries six payload bits: 0xC1 then 0x82 matches channel 2 with raw 1*64+2 =
        // 66, and 0x41 then 0x02 gives the same raw value on channel 1.
        const int raw = (first & 0x3F) * 64 + (second & 0x3F);
        if ((first & 0xC0) == 0xC0 && (second & 0x80) == 0x80) {
            pairs.push_back({2, raw});
        } else if ((first & 0xC0) == 0x40 && (second & 0xC0) == 0x00) {
            pairs.push_back({1, raw});
        } else {
            // A pair matching neither pattern still yields an entry on channel 0, so a stream cut
            // at the wrong byte shows up as zeros instead of shrinking.
            pairs.push_back({0, raw});
        }
    }
    return pairs;
}
