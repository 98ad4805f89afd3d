#include "link/ChannelSetup.h"

// The head record is written on the UI thread alone, which is the thread that keeps and gives
// back a setup, so it is read here without the channel's lock.

CChannelSetup CChannelSetup::Of(const CDetectorChannel& channel)
{
    const SChannelSettings settings = channel.Settings();
    CChannelSetup setup;
    setup.m_nDetectorType = channel.DetectorType();
    setup.m_strSerialNumber = channel.SerialNumber();
    setup.m_unit = settings.unit;
    setup.m_recording = settings.recording;
    return setup;
}

bool CChannelSetup::IsSameHead(const CDetectorChannel& channel) const
{
    return channel.DetectorType() == m_nDetectorType && channel.SerialNumber() == m_strSerialNumber;
}

bool CChannelSetup::HasUnitSettingsOf(const CDetectorChannel& channel) const
{
    return channel.Settings().unit == m_unit;
}

void CChannelSetup::RestoreTo(CDetectorChannel& channel) const
{
    RestoreUnitSettingsTo(channel);
    RestoreRecordingSettingsTo(channel);
}

void CChannelSetup::RestoreUnitSettingsTo(CDetectorChannel& channel) const
{
    channel.ApplyUnitSettings(m_unit);
}

void CChannelSetup::RestoreRecordingSettingsTo(CDetectorChannel& channel) const
{
    channel.ApplyRecordingSettings(m_recording);
}
