#pragma once

#include <array>
#include <cstdint>

#include "channel/DeviceEvents.h"

// The UI side of the device-event mailbox: how many events of a code arrived since the last
// look. The counters only grow (and wrap), so the difference is exact however many events
// came between two looks.
class CDeviceEventReader {
public:
    explicit CDeviceEventReader(const CDeviceEventMailbox& mailbox) : m_mailbox(mailbox) {}

    uint32_t TakeNew(EDeviceEvent event)
    {
        uint32_t& nSeen = m_nSeen[static_cast<int>(event)];
        const uint32_t nCount = m_mailbox.Count(event);
        const uint32_t nNew = nCount - nSeen;
        nSeen = nCount;
        return nNew;
    }

private:
    const CDeviceEventMailbox& m_mailbox;
    std::array<uint32_t, kDeviceEventCodes> m_nSeen{};
};
