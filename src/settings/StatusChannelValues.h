#pragma once

#include <cstdint>
#include <string>

#include "archive/StatusFile.h"
#include "channel/DetectorChannel.h"

// What a channel's lists in the Status dialog have selected: the scale's row and the
// positions of the unit and time-stamp lists, which are the channel's unit values. -1: none.
struct SStatusSelections {
    int32_t nScaleRow = -1;
    int32_t nSampleRateUnit = -1;
    int32_t nSamplePeriodUnit = -1;
    int32_t nTotalDurationUnit = -1;
    int32_t nTimeStamp = -1;

    bool operator==(const SStatusSelections&) const = default;
};

// The Status dialog's own copy of one channel's settings, between the channel, the dialog's
// fields and a status file. The trigger level is kept as the text the user typed.
struct SStatusChannelValues {
    std::string strName;
    // The unit's settings as the dialog would set them; the scale and the trigger level are
    // the list's selection and strTriggerLevel instead.
    SUnitSettingValues unit;
    std::string strTriggerLevel;
    float fMultiplier = 1.0f;
    float fOffset = 0.0f;
    std::string strFileName;
    int32_t nSampleRate = 0;
    int32_t nSamplePeriod = 0;
    int32_t nTotalDuration = 0;
    int32_t bChecked = 0;

    bool operator==(const SStatusChannelValues&) const = default;

    // Everything but the check; the lists' selections as the channel has them.
    SStatusSelections LoadFrom(const CDetectorChannel& channel);
    // The recording settings alone (file name, rates, duration, time stamp), as the channel
    // has them, into these values and the selections.
    void LoadRecordingSettingsFrom(const CDetectorChannel& channel, SStatusSelections& selections);
    // A list without a selection leaves the channel's value as it is. A channel that records
    // keeps its recording settings (CDetectorChannel::ApplySettings).
    void CopyTo(CDetectorChannel& channel, const SStatusSelections& selections) const;

    // After a switch of the energy mode: the sampling that suits the mode now chosen, its
    // rates here and its units in the selections.
    void SetAcquisitionDefaultsOfMode(SStatusSelections& selections);

    SStatusFileBlock ToBlock(const SStatusSelections& selections) const;
    // Energy mode, anticipation and the check are not part of a status file.
    SStatusSelections FromBlock(const SStatusFileBlock& block);
};
