#pragma once

#include <cstdint>

#include "channel/DetectorChannel.h"

// Puts a head of the given type into a channel's record with its scale rows as the program
// reads them after identification (energy heads: int32 at bytes 24 and 28; the 3005 power
// head: int16 at bytes 38 and 40).
inline void UseHead(CDetectorChannel& channel, int nType, int nLowestRow, int nHighestRow)
{
    channel.m_connector.fill(0);
    channel.m_connector[4] = static_cast<uint16_t>(nType);
    const bool bPowerHead = nType == 3005;
    channel.m_connector[bPowerHead ? 19 : 12] = static_cast<uint16_t>(nLowestRow);
    channel.m_connector[bPowerHead ? 20 : 14] = static_cast<uint16_t>(nHighestRow);
}
