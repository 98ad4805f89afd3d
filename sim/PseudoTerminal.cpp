/*
 * Owns a raw, nonblocking pseudo-terminal pair. Open builds the complete pair in a temporary
 * object and takes it over only after every step has succeeded. If any step throws, the terminal
 * keeps its old pair and the temporary's destructor closes whatever was opened. HangUp releases
 * only the master while the held slave stays open; Close and the destructor release both.
 */
#include "sim/PseudoTerminal.h"

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <system_error>
#include <utility>

namespace kelvra {

namespace {

[[noreturn]] void ThrowSystemError(const char* what)
{
    // Reads errno as the failing call left it, so it must be called before anything else can
    // change errno.
    throw std::system_error(errno, std::generic_category(), what);
}

void Check(int result, const char* what)
{
    if (result < 0) {
        ThrowSystemError(what);
    }
}

}  // namespace

CPseudoTerminal::~CPseudoTerminal()
{
    Close();
}

void CPseudoTerminal::Open()
{
    // The new pair is made while the old one is still held, so a terminal opened again always
    // gets another name, as an adapter that comes back does.
    CPseudoTerminal fresh;
    fresh.m_nMaster = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    Check(fresh.m_nMaster, "posix_openpt");
    Check(grantpt(fresh.m_nMaster), "grantpt");
    Check(unlockpt(fresh.m_nMaster), "unlockpt");
    std::array<char, 128> path{};
    // ptsname_r reports failure by returning the error number, not by setting errno, so it is
    // copied into errno for ThrowSystemError.
    if (const int error = ptsname_r(fresh.m_nMaster, path.data(), path.size()); error != 0) {
        errno = error;
        ThrowSystemError("ptsname_r");
    }
    fresh.m_strSlavePath = path.data();
    fresh.m_nSlave = open(fresh.m_strSlavePath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    Check(fresh.m_nSlave, "open slave");
    MakeRaw(fresh.m_nSlave);
    MakeRaw(fresh.m_nMaster);
    // Adds O_NONBLOCK to the master's existing flags, so reads and writes on it return at once
    // instead of waiting.
    Check(fcntl(fresh.m_nMaster, F_SETFL, fcntl(fresh.m_nMaster, F_GETFL) | O_NONBLOCK), "fcntl");
    // The old descriptors close only after the new pair is fully set up. After the swaps, fresh
    // holds -1 for both descriptors, so its destructor closes nothing.
    Close();
    std::swap(m_nMaster, fresh.m_nMaster);
    std::swap(m_nSlave, fresh.m_nSlave);
    std::swap(m_strSlavePath, fresh.m_strSlavePath);
}

void CPseudoTerminal::HangUp()
{
    CloseDescriptor(m_nMaster);
}

void CPseudoTerminal::Close()
{
    CloseDescriptor(m_nMaster);
    CloseDescriptor(m_nSlave);
}

void CPseudoTerminal::MakeRaw(int fd)
{
    termios settings{};
    Check(tcgetattr(fd, &settings), "tcgetattr");
    cfmakeraw(&settings);
    // Software flow control is cleared explicitly, so bytes that look like XON or XOFF in the
    // binary stream pass through as data.
    settings.c_iflag &= ~(IXON | IXOFF | IXANY);
    settings.c_cflag |= CLOCAL | CREAD;
    cfsetispeed(&settings, B921600);
    cfsetospeed(&settings, B921600);
    Check(tcsetattr(fd, TCSANOW, &settings), "tcsetattr");
}

void CPseudoTerminal::CloseDescriptor(int& fd)
{
    // Resetting to -1 makes a second close harmless, as happens when HangUp is followed by Close
    // or by the destructor.
    if (fd >= 0) {
        close(fd);
        fd = -1;
    }
}

}  // namespace kelvra
