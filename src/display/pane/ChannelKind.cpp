#include "display/pane/ChannelKind.h"

#include "channel/DetectorChannel.h"
#include "channel/HeadType.h"

// The head record and the energy-mode setting are written on this (the user-interface)
// thread only, so they are read without the channel's lock.
bool CChannelKind::IsEnergyMode(const CDetectorChannel& channel)
{
    return HeadType::IsEnergyMode(channel.DetectorType(), channel.m_bEnergyMode != 0);
}

bool CChannelKind::IsPowerMode(const CDetectorChannel& channel)
{
    return HeadType::IsPowerMode(channel.DetectorType(), channel.m_bEnergyMode != 0);
}

bool CChannelKind::CanShowRatio(const CDetectorChannel& channel1, const CDetectorChannel& channel2)
{
    return (IsEnergyMode(channel1) && IsEnergyMode(channel2)) ||
           (HeadType::ReadsPower(channel1.DetectorType()) &&
            HeadType::ReadsPower(channel2.DetectorType()));
}

bool CChannelKind::IsAnyAcquiring()
{
    return theChannel1.IsAcquiring() || theChannel2.IsAcquiring();
}
