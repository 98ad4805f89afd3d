/*
 * Passes the command side's calls on to ComAccess. The name is stored before opening, so PortName
 * reports it even when the open fails.
 */
#include "link/SerialUnitPort.h"

int CSerialUnitPort::OpenNamed(const std::string& strPortName)
{
    m_port.m_strPortName = strPortName;
    return m_port.Open(ComAccess::DevicePath(strPortName), m_port.m_nBaudRate);
}

int CSerialUnitPort::WriteCommand(std::string_view command)
{
    return m_port.WriteData(command.data(), static_cast<uint32_t>(command.size()));
}
