/*
 * Moves one channel's Status values between the channel, this editable copy and a status-file
 * block. LoadFrom reads the channel's settings into the fields and returns the list selections,
 * and CopyTo writes them back over the channel's current settings. ToBlock and FromBlock convert
 * to and from the file block. A selection below 0 means nothing chosen, and CopySelected then
 * leaves the channel's value as it is. The three unit settings in kFileSlots are copied through
 * member pointers in both directions, so that list is kept in one place.
 */
#include "settings/StatusChannelValues.h"

#include <array>

#include "settings/TriggerLevelText.h"

namespace {

// The unit settings a status file holds as the numbers the channel has; the scale and the
// trigger level are in it as the dialog's list and text have them, and the rest not at all.
struct SFileSlot {
    // Member pointers let one loop copy a field either way: unit.*pSetting into block.*pSlot, or
    // back.
    int32_t SUnitSettingValues::*pSetting;
    int32_t SStatusFileBlock::*pSlot;
};
// Only these three unit fields go through the slots; the scale travels as a selection, the trigger
// level as text, and other unit fields are not in the block.
constexpr std::array<SFileSlot, 3> kFileSlots = {{
    {&SUnitSettingValues::m_nWavelength, &SStatusFileBlock::m_nWavelength},
    {&SUnitSettingValues::m_bAttenuator, &SStatusFileBlock::m_bAttenuator},
    {&SUnitSettingValues::m_bExternalTrigger, &SStatusFileBlock::m_bExternalTrigger},
}};

// What a switch of the energy mode sets the acquisition to.
constexpr int32_t kEnergySampleRate = 100;
constexpr int32_t kEnergySamplePeriod = 100000;
constexpr int32_t kPowerSampleRate = 10;
constexpr int32_t kPowerSamplePeriod = 10;

// For example, nScaleRow -1 keeps the channel's scale, and nSampleRateUnit 2 replaces the unit.
void CopySelected(int32_t nSelected, int32_t& value)
{
    if (nSelected >= 0) {
        value = nSelected;
    }
}

}  // namespace

SStatusSelections SStatusChannelValues::LoadFrom(const CDetectorChannel& channel)
{
    SStatusSelections selections;
    // The recording fields and their selections are filled first; the rest below adds the scale
    // row to the same selections.
    LoadRecordingSettingsFrom(channel, selections);
    const SChannelSettings settings = channel.Settings();
    channel.GetDetectorName(strName);
    unit = settings.unit;
    // The trigger level is kept as text converted from device units; CopyTo converts it back, so
    // unit.m_nTriggerLevel itself is never applied.
    strTriggerLevel = CTriggerLevelText::FromDeviceUnits(settings.unit.m_nTriggerLevel);
    fMultiplier = settings.fMultiplier;
    fOffset = settings.fOffset;
    selections.nScaleRow = settings.unit.m_nScale;
    return selections;
}

void SStatusChannelValues::LoadRecordingSettingsFrom(const CDetectorChannel& channel,
                                                     SStatusSelections& selections)
{
    const SChannelSettings settings = channel.Settings();
    const SRecordingSettings& recording = settings.recording;
    nSampleRate = recording.m_nSampleRate;
    nSamplePeriod = recording.m_nSamplePeriod;
    nTotalDuration = recording.m_nTotalDuration;
    strFileName = settings.strFileName;
    selections.nSampleRateUnit = recording.m_nSampleRateUnit;
    selections.nSamplePeriodUnit = recording.m_nSamplePeriodUnit;
    selections.nTotalDurationUnit = recording.m_nTotalDurationUnit;
    selections.nTimeStamp = recording.m_bTimeStamp;
}

void SStatusChannelValues::CopyTo(CDetectorChannel& channel,
                                  const SStatusSelections& selections) const
{
    SChannelSettings settings = channel.Settings();
    // No scales, or a loaded scale the head lacks: the channel stays on its scale.
    int32_t nScale = settings.unit.m_nScale;
    // The scale is taken before unit overwrites the whole block and is put back after it, so
    // unit's own m_nScale never reaches the channel.
    CopySelected(selections.nScaleRow, nScale);
    settings.unit = unit;
    settings.unit.m_nScale = nScale;
    settings.unit.m_nTriggerLevel = CTriggerLevelText::ToDeviceUnits(strTriggerLevel);
    settings.fMultiplier = fMultiplier;
    settings.fOffset = fOffset;
    SRecordingSettings& recording = settings.recording;
    recording.m_nSampleRate = nSampleRate;
    CopySelected(selections.nSampleRateUnit, recording.m_nSampleRateUnit);
    recording.m_nSamplePeriod = nSamplePeriod;
    CopySelected(selections.nSamplePeriodUnit, recording.m_nSamplePeriodUnit);
    recording.m_nTotalDuration = nTotalDuration;
    CopySelected(selections.nTotalDurationUnit, recording.m_nTotalDurationUnit);
    CopySelected(selections.nTimeStamp, recording.m_bTimeStamp);
    settings.strFileName = strFileName;
    channel.ApplySettings(settings);
}

void SStatusChannelValues::SetAcquisitionDefaultsOfMode(SStatusSelections& selections)
{
    // Any nonzero m_bEnergyMode counts as energy mode and selects the pulse-based rate and period;
    // zero selects per second and minutes.
    if (unit.m_bEnergyMode != 0) {
        nSampleRate = kEnergySampleRate;
        nSamplePeriod = kEnergySamplePeriod;
        selections.nSampleRateUnit = CAcquisitionRecorder::kPercentOfPulses;
        selections.nSamplePeriodUnit = CAcquisitionRecorder::kPulsesOrPeriods;
    } else {
        nSampleRate = kPowerSampleRate;
        nSamplePeriod = kPowerSamplePeriod;
        selections.nSampleRateUnit = CAcquisitionRecorder::kPerSecond;
        selections.nSamplePeriodUnit = CAcquisitionRecorder::kMinutes;
    }
}

SStatusFileBlock SStatusChannelValues::ToBlock(const SStatusSelections& selections) const
{
    SStatusFileBlock block;
    // The block takes the scale from the selections, not from unit.m_nScale.
    block.m_nScale = selections.nScaleRow;
    for (const SFileSlot& slot : kFileSlots) {
        block.*slot.pSlot = unit.*slot.pSetting;
    }
    block.m_fMultiplier = fMultiplier;
    block.m_fOffset = fOffset;
    block.m_strFileName = strFileName;
    block.m_strTriggerLevel = strTriggerLevel;
    block.m_nSampleRate = nSampleRate;
    block.m_nSamplePeriod = nSamplePeriod;
    block.m_nTotalDuration = nTotalDuration;
    block.m_nSampleRateUnit = selections.nSampleRateUnit;
    block.m_nSamplePeriodUnit = selections.nSamplePeriodUnit;
    block.m_nTotalDurationUnit = selections.nTotalDurationUnit;
    block.m_nTimeStamp = selections.nTimeStamp;
    return block;
}

SStatusSelections SStatusChannelValues::FromBlock(const SStatusFileBlock& block)
{
    for (const SFileSlot& slot : kFileSlots) {
        // The unit fields outside the slots keep their values, so a loaded block changes only the
        // three slotted settings of unit.
        unit.*slot.pSetting = block.*slot.pSlot;
    }
    fMultiplier = block.m_fMultiplier;
    fOffset = block.m_fOffset;
    strFileName = block.m_strFileName;
    strTriggerLevel = block.m_strTriggerLevel;
    nSampleRate = block.m_nSampleRate;
    nSamplePeriod = block.m_nSamplePeriod;
    nTotalDuration = block.m_nTotalDuration;
    // The scale and the units come back as selections, so CopyTo applies each only when it is not
    // negative.
    return {block.m_nScale, block.m_nSampleRateUnit, block.m_nSamplePeriodUnit,
            block.m_nTotalDurationUnit, block.m_nTimeStamp};
}
