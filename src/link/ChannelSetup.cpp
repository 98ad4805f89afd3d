#include "link/ChannelSetup.h"

#include <mutex>

const CChannelSetup::CFields CChannelSetup::kFields = {
    // The unit's settings, as its status reply gives them and the parameter commands set them.
    &CDetectorChannel::m_nWavelength,
    &CDetectorChannel::m_nScale,
    &CDetectorChannel::m_nTriggerLevel,
    &CDetectorChannel::m_bAttenuator,
    &CDetectorChannel::m_bExternalTrigger,
    &CDetectorChannel::m_bAnticipation,
    &CDetectorChannel::m_bEnergyMode,
    // The recording's.
    &CDetectorChannel::m_nSampleRate,
    &CDetectorChannel::m_nSampleRateUnit,
    &CDetectorChannel::m_nSamplePeriod,
    &CDetectorChannel::m_nSamplePeriodUnit,
    &CDetectorChannel::m_nTotalDuration,
    &CDetectorChannel::m_nTotalDurationUnit,
    &CDetectorChannel::m_bTimeStamp,
};

CChannelSetup CChannelSetup::Of(CDetectorChannel& channel)
{
    CChannelSetup setup;
    std::lock_guard lock(channel.Mutex());
    setup.m_nDetectorType = channel.DetectorType();
    setup.m_strSerialNumber = channel.SerialNumber();
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        setup.m_values[i] = channel.*kFields[i];
    }
    return setup;
}

bool CChannelSetup::IsSameHead(const CDetectorChannel& channel) const
{
    std::lock_guard lock(channel.Mutex());
    return channel.DetectorType() == m_nDetectorType && channel.SerialNumber() == m_strSerialNumber;
}

bool CChannelSetup::HasUnitSettingsOf(const CDetectorChannel& channel) const
{
    std::lock_guard lock(channel.Mutex());
    for (std::size_t i = 0; i < kUnitFieldCount; ++i) {
        if (channel.*kFields[i] != m_values[i]) {
            return false;
        }
    }
    return true;
}

void CChannelSetup::RestoreTo(CDetectorChannel& channel) const
{
    RestoreFields(channel, kFieldCount);
}

void CChannelSetup::RestoreUnitSettingsTo(CDetectorChannel& channel) const
{
    RestoreFields(channel, kUnitFieldCount);
}

void CChannelSetup::RestoreFields(CDetectorChannel& channel, std::size_t nCount) const
{
    std::lock_guard lock(channel.Mutex());
    for (std::size_t i = 0; i < nCount; ++i) {
        channel.*kFields[i] = m_values[i];
    }
}
