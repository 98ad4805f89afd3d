#pragma once

#include <cstdint>
#include <mutex>

#include "channel/DetectorChannel.h"

// Puts a head of the given type into one of the program's channels as a connection would
// leave it, without a unit: the type in words 4 and 5 of its record, the channel in use, its
// reading and flags back at rest.
inline void UseHead(CDetectorChannel& channel, int32_t nType, bool bEnergyMode = false,
                    int nScale = 24)
{
    const std::lock_guard lock(channel.Mutex());
    channel.m_connector.fill(0);
    channel.m_connector[4] = static_cast<uint16_t>(nType & 0xFFFF);
    channel.m_connector[5] = static_cast<uint16_t>(static_cast<uint32_t>(nType) >> 16);
    channel.m_bEnergyMode = bEnergyMode ? 1 : 0;
    channel.m_bActive = 1;
    channel.m_nScale = nScale;
    channel.m_fValue = 0.0f;
    channel.m_bOutOfRange = 0;
    channel.m_fZeroOffset = 0.0f;
}

// An input with nothing plugged in.
inline void UseNoHead(CDetectorChannel& channel)
{
    UseHead(channel, 0);
}

// Head types by what they measure.
constexpr int32_t kThermalHead = 3;  // power, or energy in its energy mode
constexpr int32_t kPowerHead = 3005;
constexpr int32_t kEnergyHead = 3004;
