#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "link/ByteSource.h"
#include "link/ErrorText.h"
#include "link/PortHandle.h"

// The serial port to the unit: raw 8N1 line, blocking writes, reads of what is queued. One
// thread may write while another reads; any thread may close the port at any time, and the
// descriptor is released only once no read or write is using it any more.
class ComAccess : public CByteSource {
public:
    static constexpr uint32_t kBaudRate = 921600;

    ComAccess() = default;
    ~ComAccess() override { Close(); }
    ComAccess(const ComAccess&) = delete;
    ComAccess& operator=(const ComAccess&) = delete;

    // "ttyUSB0" -> "/dev/ttyUSB0"; a name that holds a '/' already is a path ("/dev/pts/7").
    static std::string DevicePath(const std::string& strPortName);

    // 1 on success; 0 on failure, with the port closed and the error text set.
    int Open(const std::string& strDevicePath, uint32_t nBaudRate);
    bool IsOpen() const;
    // Returns whether this call closed the port (false when it was closed already).
    bool Close();

    // Each successful Open starts a new connection with its own number; 0 while closed. A
    // reader started on one connection must not go on reading a later one (a reset reopens
    // the port at once), so it compares numbers and closes only its own connection.
    uint64_t Connection() const;
    bool CloseConnection(uint64_t nConnection);

    // Each returns the number of bytes moved, 0 for a count of 0, -1 on failure.
    int WriteData(const void* pData, uint32_t nCount);
    int WriteText(const char* pszText);
    int ReadData(void* pBuffer, uint32_t nCount) override;
    uint32_t QueuedBytes() override;

    // Whether the device behind the open port has gone: unplugged, or the far end hung up.
    bool HasHungUp() const;

    std::string ErrorText() const { return m_errorText.Text(); }

    // The port the user chose, kept between connections.
    std::string m_strPortName;
    uint32_t m_nBaudRate = kBaudRate;

private:
    std::shared_ptr<CPortHandle> Handle() const;
    bool WaitUntilWritable(const CPortHandle& handle);

    mutable std::mutex m_handleMutex;
    std::shared_ptr<CPortHandle> m_handle;
    uint64_t m_nConnection = 0;
    uint64_t m_nOpenCount = 0;
    CErrorText m_errorText;
};

extern ComAccess theComPort;
