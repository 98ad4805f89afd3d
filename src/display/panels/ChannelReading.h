#pragma once

#include <cstdint>
#include <string>

class CDetectorChannel;

// What the real-time and ratio panels show of one channel, with the latest sample copied in one
// piece so that a paint never mixes two samples.
struct SChannelReading {
    int32_t m_nChannel = 1;
    bool m_bInUse = false;
    bool m_bPowerMode = false;
    float m_fValue = 0.0f;
    int32_t m_nScale = 0;
    int32_t m_nWavelength = 0;
    bool m_bOutOfRange = false;
    float m_fZeroOffset = 0.0f;
    // A scale step is possible in that direction: the port is open, the channel in use and
    // the head has a range there.
    bool m_bHigherScale = false;
    bool m_bLowerScale = false;
    std::string m_strDetectorName;  // "N/A" for a channel not in use

    static SChannelReading Take(const CDetectorChannel& channel, bool bPortOpen);
};
