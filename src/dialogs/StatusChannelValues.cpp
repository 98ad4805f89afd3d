/*
 * Moves a channel's dialog values between a CDetectorChannel, a status file block and the dialog,
 * with list positions carried separately as SStatusSelections. Reads and writes of the channel
 * happen under the channel's mutex. Recording settings go into the channel only while it is not
 * acquiring. Negative selections, meaning no list selection, never overwrite the channel.
 */
#include "dialogs/StatusChannelValues.h"

#include <mutex>

#include "dialogs/TriggerLevelText.h"

namespace {

// A negative position means the list had no selection, so the target keeps its value.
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
    // Called before this method takes the lock, so the lock is not held when that method takes it.
    LoadRecordingSettingsFrom(channel, selections);
    const std::lock_guard lock(channel.Mutex());
    channel.GetDetectorName(strName);
    nWavelength = channel.m_nWavelength;
    bAttenuator = channel.m_bAttenuator;
    bExternalTrigger = channel.m_bExternalTrigger;
    // The channel holds the level in device units; the dialog edits it as text.
    strTriggerLevel = CTriggerLevelText::FromDeviceUnits(channel.m_nTriggerLevel);
    fMultiplier = channel.m_fMultiplier;
    fOffset = channel.m_fOffset;
    bAnticipation = channel.m_bAnticipation;
    bEnergyMode = channel.m_bEnergyMode;
    selections.nScaleRow = channel.m_nScale;
    return selections;
}

void SStatusChannelValues::LoadRecordingSettingsFrom(const CDetectorChannel& channel,
                                                     SStatusSelections& selections)
{
    const std::lock_guard lock(channel.Mutex());
    nSampleRate = channel.m_nSampleRate;
    nSamplePeriod = channel.m_nSamplePeriod;
    nTotalDuration = channel.m_nTotalDuration;
    strFileName = channel.m_strFileName;
    selections.nSampleRateUnit = channel.m_nSampleRateUnit;
    selections.nSamplePeriodUnit = channel.m_nSamplePeriodUnit;
    selections.nTotalDurationUnit = channel.m_nTotalDurationUnit;
    // The time stamp flag serves as the position in the time stamp list.
    selections.nTimeStamp = channel.m_bTimeStamp;
}

void SStatusChannelValues::CopyTo(CDetectorChannel& channel,
                                  const SStatusSelections& selections) const
{
    const std::lock_guard lock(channel.Mutex());
    // The text goes back to device units, the reverse of LoadFrom.
    channel.m_nTriggerLevel = CTriggerLevelText::ToDeviceUnits(strTriggerLevel);
    // No scales, or a loaded scale the head lacks: the channel stays on its scale.
    CopySelected(selections.nScaleRow, channel.m_nScale);
    // While the channel acquires, its recording settings stay as they are, matching the controls
    // greyed during a recording.
    if (channel.m_bAcquiring == 0) {
        channel.m_nSampleRate = nSampleRate;
        CopySelected(selections.nSampleRateUnit, channel.m_nSampleRateUnit);
        channel.m_nSamplePeriod = nSamplePeriod;
        CopySelected(selections.nSamplePeriodUnit, channel.m_nSamplePeriodUnit);
        channel.m_nTotalDuration = nTotalDuration;
        CopySelected(selections.nTotalDurationUnit, channel.m_nTotalDurationUnit);
        CopySelected(selections.nTimeStamp, channel.m_bTimeStamp);
        channel.m_strFileName = strFileName;
    }
    channel.m_nWavelength = nWavelength;
    channel.m_fMultiplier = fMultiplier;
    channel.m_fOffset = fOffset;
    channel.m_bExternalTrigger = bExternalTrigger;
    channel.m_bAnticipation = bAnticipation;
    channel.m_bAttenuator = bAttenuator;
    channel.m_bEnergyMode = bEnergyMode;
}

SStatusFileBlock SStatusChannelValues::ToBlock(const SStatusSelections& selections) const
{
    SStatusFileBlock block;
    // The block carries no detector name, anticipation or energy mode.
    block.m_nScale = selections.nScaleRow;
    block.m_nWavelength = nWavelength;
    block.m_fMultiplier = fMultiplier;
    block.m_fOffset = fOffset;
    block.m_strFileName = strFileName;
    block.m_strTriggerLevel = strTriggerLevel;
    block.m_nSampleRate = nSampleRate;
    block.m_nSamplePeriod = nSamplePeriod;
    block.m_nTotalDuration = nTotalDuration;
    block.m_bAttenuator = bAttenuator;
    block.m_bExternalTrigger = bExternalTrigger;
    block.m_nSampleRateUnit = selections.nSampleRateUnit;
    block.m_nSamplePeriodUnit = selections.nSamplePeriodUnit;
    block.m_nTotalDurationUnit = selections.nTotalDurationUnit;
    block.m_nTimeStamp = selections.nTimeStamp;
    return block;
}

SStatusSelections SStatusChannelValues::FromBlock(const SStatusFileBlock& block)
{
    // Fields the block lacks, such as the name, anticipation and energy mode, keep their current
    // values.
    nWavelength = block.m_nWavelength;
    fMultiplier = block.m_fMultiplier;
    fOffset = block.m_fOffset;
    strFileName = block.m_strFileName;
    strTriggerLevel = block.m_strTriggerLevel;
    nSampleRate = block.m_nSampleRate;
    nSamplePeriod = block.m_nSamplePeriod;
    nTotalDuration = block.m_nTotalDuration;
    bAttenuator = block.m_bAttenuator;
    bExternalTrigger = block.m_bExternalTrigger;
    // The positions are returned as stored, without checks; a position the lists do not offer
    // clears that list's selection when passed to Select.
    return {block.m_nScale, block.m_nSampleRateUnit, block.m_nSamplePeriodUnit,
            block.m_nTotalDurationUnit, block.m_nTimeStamp};
}
