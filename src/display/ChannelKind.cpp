/*
 * Classifies a channel by its head type number and energy-mode flag. Fixed energy head types, and
 * thermal heads with the flag set, count as energy mode. The power head type, and thermal heads
 * with the flag clear, count as power mode. A ratio needs both channels in energy mode, or both
 * heads reading power.
 */
#include "display/ChannelKind.h"

#include "channel/DetectorChannel.h"

namespace {

constexpr int32_t kPowerHeadType = 3005;

bool IsEnergyHeadType(int32_t nType)
{
    switch (nType) {
        case 1001:
        case 1002:
        case 1003:
        case 1004:
        case 3004:
            return true;
        default:
            return false;
    }
}

bool ReadsPower(int32_t nType)
{
    return CHeadRecord::IsThermalType(nType) || nType == kPowerHeadType;
}

}  // namespace

bool CChannelKind::IsEnergyMode(int32_t nType, int bEnergyMode)
{
    return IsEnergyHeadType(nType) || (CHeadRecord::IsThermalType(nType) && bEnergyMode != 0);
}

bool CChannelKind::IsPowerMode(int32_t nType, int bEnergyMode)
{
    return nType == kPowerHeadType || (CHeadRecord::IsThermalType(nType) && bEnergyMode == 0);
}

// The head record and the energy-mode setting are written on this (the user-interface)
// thread only, so they are read without the channel's lock.
bool CChannelKind::IsEnergyMode(const CDetectorChannel& channel)
{
    return IsEnergyMode(channel.DetectorType(), channel.m_bEnergyMode);
}

bool CChannelKind::IsPowerMode(const CDetectorChannel& channel)
{
    return IsPowerMode(channel.DetectorType(), channel.m_bEnergyMode);
}

bool CChannelKind::CanShowRatio(const CDetectorChannel& channel1, const CDetectorChannel& channel2)
{
    // The second test ignores the energy-mode flags. Two thermal heads pass it even when one is in
    // energy mode and the other in power mode.
    return (IsEnergyMode(channel1) && IsEnergyMode(channel2)) ||
           (ReadsPower(channel1.DetectorType()) && ReadsPower(channel2.DetectorType()));
}

bool CChannelKind::IsAnyAcquiring()
{
    return theChannel1.IsAcquiring() || theChannel2.IsAcquiring();
}
