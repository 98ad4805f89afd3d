// The channel's locked operations on the user's settings: the sample path reads them, so
// every copy and every change is taken under the channel's lock.
#include "channel/ChannelSettings.h"

#include <array>
#include <mutex>

#include "channel/DetectorChannel.h"

namespace {

// Each recording setting and the recorder's field that holds it.
struct SRecordingField {
    int32_t SRecordingSettings::*pSetting;
    int32_t CAcquisitionRecorder::*pField;
};
using S = SRecordingSettings;
using R = CAcquisitionRecorder;
// Both copy directions walk this table of seven settings; the file name is copied on its own,
// beside it.
constexpr std::array<SRecordingField, 7> kRecordingFields = {{
    {&S::m_nSampleRate, &R::m_nSampleRate},
    {&S::m_nSampleRateUnit, &R::m_nSampleRateUnit},
    {&S::m_nSamplePeriod, &R::m_nSamplePeriod},
    {&S::m_nSamplePeriodUnit, &R::m_nSamplePeriodUnit},
    {&S::m_nTotalDuration, &R::m_nTotalDuration},
    {&S::m_nTotalDurationUnit, &R::m_nTotalDurationUnit},
    {&S::m_bTimeStamp, &R::m_bTimeStamp},
}};

// Reads each setting through its pair of member pointers; Settings calls it with the channel's
// lock already held.
SRecordingSettings RecordingSettingsOf(const CAcquisitionRecorder& recorder)
{
    SRecordingSettings recording;
    for (const SRecordingField& field : kRecordingFields) {
        recording.*field.pSetting = recorder.*field.pField;
    }
    return recording;
}

// Writes the fields the sample path reads, so the caller holds the channel's lock.
void SetRecordingSettings(CAcquisitionRecorder& recorder, const SRecordingSettings& recording)
{
    for (const SRecordingField& field : kRecordingFields) {
        recorder.*field.pField = recording.*field.pSetting;
    }
}

}  // namespace

SChannelSettings CDetectorChannel::Settings() const
{
    const std::lock_guard lock(m_mutex);
    // One lock covers the whole copy, so the unit, scaling, recording and file values all come
    // from the same moment.
    return {*this, m_fMultiplier, m_fOffset, RecordingSettingsOf(*this), m_strFileName};
}

void CDetectorChannel::ApplyUnitSettings(const SUnitSettingValues& unit)
{
    const std::lock_guard lock(m_mutex);
    // Assigning through the base reference replaces only the SUnitSettingValues part of the
    // channel.
    static_cast<SUnitSettingValues&>(*this) = unit;
}

void CDetectorChannel::ApplyRecordingSettings(const SRecordingSettings& recording)
{
    const std::lock_guard lock(m_mutex);
    // Unlike ApplySettings, this applies whether or not a recording is running.
    SetRecordingSettings(*this, recording);
}

void CDetectorChannel::ApplySettings(const SChannelSettings& settings)
{
    const std::lock_guard lock(m_mutex);
    static_cast<SUnitSettingValues&>(*this) = settings.unit;
    m_fMultiplier = settings.fMultiplier;
    m_fOffset = settings.fOffset;
    // While acquiring, the recording settings and file name stay as they are; the unit and scaling
    // values above still change.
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
