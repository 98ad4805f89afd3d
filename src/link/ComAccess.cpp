#include "link/ComAccess.h"

#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr const char* kGetStateFailed = "Open(): GetCommState() failed\r\n";
constexpr const char* kSetStateFailed = "Open(): SetCommState() failed\r\n";
constexpr const char* kWriteFailed = "WriteData(): WriteFile() failed";
constexpr const char* kWriteWaitFailed = "WriteData(): GetOverlappedResult() failed";
constexpr const char* kReadWaitFailed = "ReadData(): WaitForSingleObject() failed";
constexpr const char* kReadFailed = "ReadData(): ReadFile() failed";

// Serial devices on Debian belong to the group "dialout"; a user outside it gets EACCES.
constexpr const char* kPermissionAdvice =
    "Your user may need to be a member of the 'dialout' group to use this port.\n";

// A read waits this long for the first character, so an idle port costs the reader one
// short sleep per pass and never blocks it.
constexpr int kReadWaitMs = 1;
// A write waiting for room wakes up this often to see whether the port was closed meanwhile.
constexpr int kWriteWaitSliceMs = 50;

speed_t SpeedOf(uint32_t nBaudRate)
{
    struct Rate {
        uint32_t nBaud;
        speed_t speed;
    };
    static constexpr Rate kRates[] = {
        {9600, B9600},     {19200, B19200},   {38400, B38400},   {57600, B57600},
        {115200, B115200}, {230400, B230400}, {460800, B460800}, {921600, B921600},
    };
    for (const Rate& rate : kRates) {
        if (rate.nBaud == nBaudRate) {
            return rate.speed;
        }
    }
    return B0;
}

// Raw 8N1: the sample stream is binary and carries every byte value, 0x11 and 0x13 (XON and
// XOFF) and CR/LF included, so no input or output processing may touch it. Hardware flow
// control (CRTSCTS) stays as the port had it.
bool SetLineSettings(int fd, termios settings, uint32_t nBaudRate)
{
    ::cfmakeraw(&settings);
    settings.c_iflag &= ~(IXOFF | IXANY);
    settings.c_cflag &= ~CSTOPB;
    // The unit has no carrier line: without CLOCAL an inactive DCD would look like a hang-up.
    settings.c_cflag |= CREAD | CLOCAL;
    const speed_t speed = SpeedOf(nBaudRate);
    if (speed == B0) {
        errno = EINVAL;
        return false;
    }
    return ::cfsetispeed(&settings, speed) == 0 && ::cfsetospeed(&settings, speed) == 0 &&
           ::tcsetattr(fd, TCSANOW, &settings) == 0;
}

// USB adapters hold received bytes back for up to 16 ms unless asked not to. Drivers without
// the setting (pseudo-terminals, cdc-acm) refuse the request; the port works all the same.
void RequestLowLatency(int fd)
{
    serial_struct serial{};
    if (::ioctl(fd, TIOCGSERIAL, &serial) == 0) {
        serial.flags |= ASYNC_LOW_LATENCY;
        ::ioctl(fd, TIOCSSERIAL, &serial);
    }
}

// Names the device, so a user who typed the wrong port sees which path was tried.
std::string OpenFailedText(const std::string& strDevicePath)
{
    return "Open(): cannot open " + strDevicePath + "\r\n";
}

}  // namespace

std::string ComAccess::DevicePath(const std::string& strPortName)
{
    if (strPortName.find('/') != std::string::npos) {
        return strPortName;
    }
    return "/dev/" + strPortName;
}

int ComAccess::Open(const std::string& strDevicePath, uint32_t nBaudRate)
{
    Close();
    const int fd = ::open(strDevicePath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int nError = errno;
        m_errorText.Set(OpenFailedText(strDevicePath).c_str(), nError,
                        nError == EACCES ? kPermissionAdvice : "");
        return 0;
    }
    auto handle = std::make_shared<CPortHandle>(fd);

    termios current{};
    if (::tcgetattr(fd, &current) != 0) {
        m_errorText.Set(kGetStateFailed, errno);
        return 0;
    }
    // Nobody else may open the port while we hold it.
    if (::ioctl(fd, TIOCEXCL) != 0) {
        m_errorText.Set(OpenFailedText(strDevicePath).c_str(), errno);
        return 0;
    }
    if (!SetLineSettings(fd, current, nBaudRate)) {
        m_errorText.Set(kSetStateFailed, errno);
        return 0;
    }
    RequestLowLatency(fd);

    std::lock_guard lock(m_handleMutex);
    m_handle = std::move(handle);
    m_nConnection = ++m_nOpenCount;
    return 1;
}

bool ComAccess::IsOpen() const
{
    std::lock_guard lock(m_handleMutex);
    return m_handle != nullptr;
}

bool ComAccess::Close()
{
    return CloseConnection(Connection());
}

uint64_t ComAccess::Connection() const
{
    std::lock_guard lock(m_handleMutex);
    return m_nConnection;
}

bool ComAccess::CloseConnection(uint64_t nConnection)
{
    std::shared_ptr<CPortHandle> handle;
    {
        std::lock_guard lock(m_handleMutex);
        if (nConnection != m_nConnection) {
            return false;
        }
        handle.swap(m_handle);
        m_nConnection = 0;
    }
    if (!handle) {
        return false;
    }
    // The descriptor itself closes when the last read or write still using it lets go.
    handle->MarkReleased();
    return true;
}

std::shared_ptr<CPortHandle> ComAccess::Handle() const
{
    std::lock_guard lock(m_handleMutex);
    return m_handle;
}

int ComAccess::WriteData(const void* pData, uint32_t nCount)
{
    if (nCount == 0) {
        return 0;
    }
    const std::shared_ptr<CPortHandle> handle = Handle();
    if (!handle) {
        m_errorText.Set(kWriteFailed, EBADF);
        return -1;
    }
    const auto* pBytes = static_cast<const uint8_t*>(pData);
    uint32_t nWritten = 0;
    while (nWritten < nCount) {
        const ssize_t nResult = ::write(handle->Fd(), pBytes + nWritten, nCount - nWritten);
        if (nResult > 0) {
            nWritten += static_cast<uint32_t>(nResult);
            continue;
        }
        if (nResult < 0 && errno == EINTR) {
            continue;
        }
        if (nResult < 0 && errno != EAGAIN) {
            m_errorText.Set(kWriteFailed, errno);
            return -1;
        }
        // The output queue is full: wait for room instead of spinning.
        if (!WaitUntilWritable(*handle)) {
            m_errorText.Set(kWriteWaitFailed, errno);
            return -1;
        }
    }
    return static_cast<int>(nWritten);
}

bool ComAccess::WaitUntilWritable(const CPortHandle& handle)
{
    pollfd request{handle.Fd(), POLLOUT, 0};
    for (;;) {
        if (handle.IsReleased()) {
            errno = EBADF;
            return false;
        }
        const int nReady = ::poll(&request, 1, kWriteWaitSliceMs);
        if (nReady < 0 && errno != EINTR) {
            return false;
        }
        if (nReady > 0 && (request.revents & (POLLERR | POLLHUP | POLLNVAL))) {
            errno = EIO;
            return false;
        }
        if (nReady > 0) {
            return true;
        }
    }
}

int ComAccess::WriteText(const char* pszText)
{
    return WriteData(pszText, static_cast<uint32_t>(std::strlen(pszText)));
}

int ComAccess::ReadData(void* pBuffer, uint32_t nCount)
{
    if (nCount == 0) {
        return 0;
    }
    const std::shared_ptr<CPortHandle> handle = Handle();
    if (!handle) {
        m_errorText.Set(kReadFailed, EBADF);
        return -1;
    }
    pollfd request{handle->Fd(), POLLIN, 0};
    if (::poll(&request, 1, kReadWaitMs) < 0 && errno != EINTR) {
        m_errorText.Set(kReadWaitFailed, errno);
        return -1;
    }
    const ssize_t nRead = ::read(handle->Fd(), pBuffer, nCount);
    if (nRead >= 0) {
        return static_cast<int>(nRead);
    }
    if (errno == EAGAIN || errno == EINTR) {
        return 0;
    }
    m_errorText.Set(kReadFailed, errno);
    return -1;
}

uint32_t ComAccess::QueuedBytes()
{
    const std::shared_ptr<CPortHandle> handle = Handle();
    int nQueued = 0;
    if (!handle || ::ioctl(handle->Fd(), FIONREAD, &nQueued) != 0) {
        return 0;
    }
    return static_cast<uint32_t>(nQueued);
}

bool ComAccess::HasHungUp() const
{
    const std::shared_ptr<CPortHandle> handle = Handle();
    if (!handle) {
        return false;
    }
    pollfd request{handle->Fd(), POLLIN, 0};
    return ::poll(&request, 1, 0) > 0 && (request.revents & (POLLERR | POLLHUP | POLLNVAL));
}
