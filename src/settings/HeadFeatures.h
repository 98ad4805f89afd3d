#pragma once

#include <cstdint>

#include "channel/DetectorChannel.h"

// What the Status dialog asks of the head on a channel beyond the switches the unit has for it
// (those are UnitSettingTable's), by its detector type (the sets are HeadType's).
class CHeadFeatures {
public:
    explicit CHeadFeatures(const CDetectorChannel& channel) : m_channel(channel) {}

    // The photodiode's calibrated wavelengths start elsewhere with its attenuator in.
    bool AttenuatorMovesWavelength() const;
    // Heads that read power use the trigger level only in the energy mode the dialog has
    // chosen for them; the others always.
    bool UsesTriggerLevel(bool bDialogEnergyMode) const;
    // A channel in use that measures pulses as the channel is set now (not as the dialog
    // would set it): Apply checks its trigger level, and its "% of pulses" sampling rate.
    bool MeasuresPulses() const;
    // A channel in use whose head is not the broadband thermal one, which has no wavelengths.
    bool ChecksWavelength() const;

    // The scale rows the head offers in a mode, and the channel's own row when it is in that
    // mode (-1 otherwise: a switch of the mode starts at the first row).
    struct SScaleRows {
        int nFirst = -1;
        int nLast = -1;
        int nCurrent = -1;
    };
    SScaleRows ScaleRowsOfMode(bool bEnergyMode) const;

private:
    int32_t Type() const { return m_channel.DetectorType(); }

    const CDetectorChannel& m_channel;
};
