// The channel's locked operations on the user's settings: the sample path reads them, so
// every copy and every change is taken under the channel's lock.
#include "channel/ChannelSettings.h"

#include <mutex>

#include "channel/DetectorChannel.h"

namespace {

SRecordingSettings RecordingSettingsOf(const CAcquisitionRecorder& recorder)
{
    return {recorder.m_nSampleRate,       recorder.m_nSampleRateUnit, recorder.m_nSamplePeriod,
            recorder.m_nSamplePeriodUnit, recorder.m_nTotalDuration,  recorder.m_nTotalDurationUnit,
            recorder.m_bTimeStamp};
}

void SetRecordingSettings(CAcquisitionRecorder& recorder, const SRecordingSettings& recording)
{
    recorder.m_nSampleRate = recording.m_nSampleRate;
    recorder.m_nSampleRateUnit = recording.m_nSampleRateUnit;
    recorder.m_nSamplePeriod = recording.m_nSamplePeriod;
    recorder.m_nSamplePeriodUnit = recording.m_nSamplePeriodUnit;
    recorder.m_nTotalDuration = recording.m_nTotalDuration;
    recorder.m_nTotalDurationUnit = recording.m_nTotalDurationUnit;
    recorder.m_bTimeStamp = recording.m_bTimeStamp;
}

}  // namespace

SChannelSettings CDetectorChannel::Settings() const
{
    const std::lock_guard lock(m_mutex);
    return {*this, m_fMultiplier, m_fOffset, RecordingSettingsOf(*this), m_strFileName};
}

void CDetectorChannel::ApplyUnitSettings(const SUnitSettingValues& unit)
{
    const std::lock_guard lock(m_mutex);
    static_cast<SUnitSettingValues&>(*this) = unit;
}

void CDetectorChannel::ApplyRecordingSettings(const SRecordingSettings& recording)
{
    const std::lock_guard lock(m_mutex);
    SetRecordingSettings(*this, recording);
}

void CDetectorChannel::ApplySettings(const SChannelSettings& settings)
{
    const std::lock_guard lock(m_mutex);
    static_cast<SUnitSettingValues&>(*this) = settings.unit;
    m_fMultiplier = settings.fMultiplier;
    m_fOffset = settings.fOffset;
    if (m_bAcquiring == 0) {
        SetRecordingSettings(*this, settings.recording);
        m_strFileName = settings.strFileName;
    }
}

void CDetectorChannel::SetActive(bool bActive)
{
    const std::lock_guard lock(m_mutex);
    m_bActive = bActive ? 1 : 0;
}
