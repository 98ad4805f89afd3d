#pragma once

#include "link/ComAccess.h"
#include "link/UnitPort.h"

// The command side's view of a serial port. It holds nothing of its own; the program makes
// one around its port where it makes its objects and hands it to every part that sends
// commands.
class CSerialUnitPort final : public CUnitPort {
public:
    explicit CSerialUnitPort(ComAccess& port) : m_port(port) {}

    int OpenNamed(const std::string& strPortName) override;
    bool IsOpen() const override { return m_port.IsOpen(); }
    void Close() override { m_port.Close(); }
    int WriteCommand(std::string_view command) override;
    std::string ErrorText() const override { return m_port.ErrorText(); }
    std::string PortName() const override { return m_port.m_strPortName; }
    void UseUnitBaudRate() override { m_port.m_nBaudRate = ComAccess::kBaudRate; }
    bool HasHungUp() override { return m_port.HasHungUp(); }

    // The port itself, for the reader thread, which closes only the connection it read from.
    ComAccess& Device() const { return m_port; }

    uint32_t QueuedBytes() override { return m_port.QueuedBytes(); }
    int ReadData(void* pBuffer, uint32_t nCount) override
    {
        return m_port.ReadData(pBuffer, nCount);
    }

private:
    ComAccess& m_port;
};
