#pragma once

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

// A pseudo-terminal whose slave side stands in for the unit's serial device. The test plays
// the unit on the master side; closing the master hangs the slave up like a pulled cable.
class CPseudoTerminal {
public:
    CPseudoTerminal()
    {
        m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        char szPath[64];
        if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0 ||
            ::ptsname_r(m_master, szPath, sizeof szPath) != 0) {
            throw std::runtime_error("no pseudo-terminal");
        }
        m_strSlavePath = szPath;
    }
    ~CPseudoTerminal() { HangUp(); }
    CPseudoTerminal(const CPseudoTerminal&) = delete;
    CPseudoTerminal& operator=(const CPseudoTerminal&) = delete;

    const std::string& SlavePath() const { return m_strSlavePath; }

    void Send(const std::vector<uint8_t>& bytes)
    {
        size_t nSent = 0;
        while (nSent < bytes.size()) {
            const ssize_t n = ::write(m_master, bytes.data() + nSent, bytes.size() - nSent);
            if (n <= 0) {
                throw std::runtime_error("master write failed");
            }
            nSent += static_cast<size_t>(n);
        }
    }

    // Reads what the program sent until nCount bytes have come or nothing more comes for
    // the quiet time.
    std::vector<uint8_t> Receive(size_t nCount,
                                 std::chrono::milliseconds quiet = std::chrono::milliseconds(500))
    {
        std::vector<uint8_t> received;
        uint8_t buffer[4096];
        pollfd request{m_master, POLLIN, 0};
        while (received.size() < nCount &&
               ::poll(&request, 1, static_cast<int>(quiet.count())) > 0) {
            const ssize_t n = ::read(m_master, buffer, sizeof buffer);
            if (n <= 0) {
                break;
            }
            received.insert(received.end(), buffer, buffer + n);
        }
        return received;
    }

    // Closing the master hangs the slave up: poll reports POLLHUP, reads end, writes fail.
    void HangUp()
    {
        if (m_master >= 0) {
            ::close(m_master);
            m_master = -1;
        }
    }

private:
    int m_master = -1;
    std::string m_strSlavePath;
};
