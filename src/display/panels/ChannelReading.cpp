#include "display/panels/ChannelReading.h"

#include <mutex>

#include "channel/DetectorChannel.h"
#include "display/pane/ChannelKind.h"

SChannelReading SChannelReading::Take(const CDetectorChannel& channel, bool bPortOpen)
{
    SChannelReading reading;
    const std::lock_guard lock(channel.Mutex());
    reading.m_nChannel = channel.m_nChannel;
    reading.m_bInUse = channel.IsActive();
    reading.m_bPowerMode = CChannelKind::IsPowerMode(channel);
    reading.m_fValue = channel.m_fValue;
    reading.m_nScale = channel.m_nScale;
    reading.m_nWavelength = channel.m_nWavelength;
    reading.m_bOutOfRange = channel.m_bOutOfRange != 0;
    reading.m_fZeroOffset = channel.m_fZeroOffset;

    int nHighest = channel.m_nScale;
    channel.GetMaxScale(nHighest);
    const bool bKnownChannel = channel.m_nChannel == 1 || channel.m_nChannel == 2;
    reading.m_bHigherScale =
        reading.m_bInUse && bPortOpen && bKnownChannel && nHighest >= channel.m_nScale + 1;
    reading.m_bLowerScale = channel.CanScaleDown(bPortOpen);
    channel.GetDetectorName(reading.m_strDetectorName);
    return reading;
}
