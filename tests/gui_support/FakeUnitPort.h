#pragma once

#include <string>
#include <vector>

#include "link/UnitPort.h"

// A port that opens or fails as the test says and remembers what it was asked to open and
// what was written to it.
class CFakeUnitPort final : public CUnitPort {
public:
    int OpenNamed(const std::string& strPortName) override
    {
        m_strPortName = strPortName;
        m_openedNames.push_back(strPortName);
        m_bOpen = m_bOpenSucceeds;
        return m_bOpen ? 1 : 0;
    }
    bool IsOpen() const override { return m_bOpen; }
    void Close() override { m_bOpen = false; }
    int WriteCommand(std::string_view command) override
    {
        m_written.emplace_back(command);
        return static_cast<int>(command.size());
    }
    std::string ErrorText() const override { return m_strErrorText; }
    std::string PortName() const override { return m_strPortName; }
    void UseUnitBaudRate() override {}
    uint32_t QueuedBytes() override { return 0; }
    int ReadData(void*, uint32_t) override { return 0; }

    bool m_bOpenSucceeds = true;
    bool m_bOpen = false;
    std::string m_strPortName;
    std::string m_strErrorText;
    std::vector<std::string> m_openedNames;
    std::vector<std::string> m_written;
};
