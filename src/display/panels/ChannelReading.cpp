/*
 * Builds one channel's panel reading from a single snapshot of its latest sample plus the
 * channel's own state. It also works out whether the scale arrows may offer a step up or down.
 */
#include "display/panels/ChannelReading.h"

#include "channel/ChannelSnapshots.h"
#include "channel/DetectorChannel.h"
#include "display/pane/ChannelKind.h"

// The head record and the device settings are written on this thread only; the sample's
// fields come in one copy.
SChannelReading SChannelReading::Take(const CDetectorChannel& channel, bool bPortOpen)
{
    const CChannelSnapshots::SReading sample = CChannelSnapshots::Reading(channel);
    SChannelReading reading;
    reading.m_nChannel = channel.m_nChannel;
    reading.m_bInUse = channel.IsActive();
    reading.m_bPowerMode = CChannelKind::IsPowerMode(channel);
    reading.m_fValue = sample.m_fValue;
    reading.m_nScale = sample.m_nScale;
    reading.m_nWavelength = sample.m_nWavelength;
    reading.m_bOutOfRange = sample.m_bOutOfRange;
    reading.m_fZeroOffset = sample.m_fZeroOffset;

    // Starts at the current scale, so if GetMaxScale leaves it as it was, no higher step is
    // offered.
    int nHighest = sample.m_nScale;
    channel.GetMaxScale(nHighest);
    const bool bKnownChannel = channel.m_nChannel == 1 || channel.m_nChannel == 2;
    // Upward needs the channel in use, the port open, channel 1 or 2, and a highest scale at least
    // one above the current one. Downward is left to the channel.
    reading.m_bHigherScale =
        reading.m_bInUse && bPortOpen && bKnownChannel && nHighest >= sample.m_nScale + 1;
    reading.m_bLowerScale = channel.CanScaleDown(bPortOpen);
    channel.GetDetectorName(reading.m_strDetectorName);
    return reading;
}
