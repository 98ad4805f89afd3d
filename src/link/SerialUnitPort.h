#pragma once

#include "link/ComAccess.h"
#include "link/UnitPort.h"

// The command side's view of the program's serial port. It holds nothing of its own, so any
// part of the program may make one around the port when it needs to send a command.
class CSerialUnitPort final : public CUnitPort {
public:
    explicit CSerialUnitPort(ComAccess& port = theComPort) : m_port(port) {}

    int OpenNamed(const std::string& strPortName) override;
    bool IsOpen() const override { return m_port.IsOpen(); }
    void Close() override { m_port.Close(); }
    int WriteCommand(std::string_view command) override;
    std::string ErrorText() const override { return m_port.ErrorText(); }
    std::string PortName() const override { return m_port.m_strPortName; }
    void UseUnitBaudRate() override { m_port.m_nBaudRate = ComAccess::kBaudRate; }
    bool HasHungUp() override { return m_port.HasHungUp(); }

    // The view of theComPort for work that may outlive the window, such as the close worker.
    static CSerialUnitPort& ProgramPort()
    {
        static CSerialUnitPort port(theComPort);
        return port;
    }

    uint32_t QueuedBytes() override { return m_port.QueuedBytes(); }
    int ReadData(void* pBuffer, uint32_t nCount) override
    {
        return m_port.ReadData(pBuffer, nCount);
    }

private:
    ComAccess& m_port;
};
