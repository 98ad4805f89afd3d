#pragma once

#include <algorithm>
#include <cstring>
#include <deque>
#include <map>
#include <set>
#include <string>

#include "LinkTimeline.h"
#include "link/UnitPort.h"

// A port with a scripted unit behind it. Each write is recorded as "write <command>"; a
// command with scripted replies queues the next one as received bytes (the last reply repeats
// once the script runs out). Opening succeeds for the names in m_openableNames.
class CScriptedUnitPort final : public CUnitPort {
public:
    static constexpr const char* kOpenError =
        "Open(): cannot open /dev/ttyZ9\r\n: (2) No such file or directory\n";

    explicit CScriptedUnitPort(CLinkTimeline& timeline) : m_timeline(timeline) {}

    int OpenNamed(const std::string& strPortName) override
    {
        m_timeline.push_back("open " + strPortName);
        m_strPortName = strPortName;
        m_bOpen = m_openableNames.count(strPortName) > 0;
        return m_bOpen ? 1 : 0;
    }
    bool IsOpen() const override { return m_bOpen; }
    void Close() override
    {
        m_timeline.push_back("close");
        m_bOpen = false;
        m_received.clear();  // a closed tty drops what it had received
    }
    int WriteCommand(std::string_view command) override
    {
        m_timeline.push_back("write " + std::string(command));
        if (m_bHungUp) {
            return -1;
        }
        std::deque<std::string>& replies = m_replies[std::string(command)];
        if (!replies.empty()) {
            m_received += replies.front();
            if (replies.size() > 1) {
                replies.pop_front();
            }
        }
        return static_cast<int>(command.size());
    }
    std::string ErrorText() const override { return kOpenError; }
    std::string PortName() const override { return m_strPortName; }
    void UseUnitBaudRate() override {}
    bool HasHungUp() override { return m_bOpen && m_bHungUp; }

    uint32_t QueuedBytes() override { return static_cast<uint32_t>(m_received.size()); }
    int ReadData(void* pBuffer, uint32_t nCount) override
    {
        const size_t n = std::min<size_t>(nCount, m_received.size());
        std::memcpy(pBuffer, m_received.data(), n);
        m_received.erase(0, n);
        return static_cast<int>(n);
    }

    // Opens the port as the "Select Com Port" dialog would.
    void OpenForTest(const std::string& strPortName)
    {
        m_openableNames.insert(strPortName);
        OpenNamed(strPortName);
    }

    std::set<std::string> m_openableNames;
    std::map<std::string, std::deque<std::string>> m_replies;
    std::string m_received;
    // The line has gone: what is queued stays readable, nothing more arrives.
    bool m_bHungUp = false;

private:
    CLinkTimeline& m_timeline;
    bool m_bOpen = false;
    std::string m_strPortName;
};
