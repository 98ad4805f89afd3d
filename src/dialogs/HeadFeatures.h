#pragma once

#include <cstdint>

#include "channel/DetectorChannel.h"

// What the unit can switch for the head on a channel, by its detector type. A feature the
// head lacks answers its menu item with "Not available" instead of being greyed.
class CHeadFeatures {
public:
    explicit CHeadFeatures(const CDetectorChannel& channel) : m_channel(channel) {}

    bool HasAnticipation() const;
    // A thermal head whose record carries an energy calibration.
    bool HasEnergyMode() const;
    bool HasAttenuator() const;
    bool HasExternalTrigger() const;
    // The power head's calibrated wavelengths start elsewhere with its attenuator in.
    bool AttenuatorMovesWavelength() const { return Type() == kPowerHead; }
    // The trigger level matters for energy heads, and for thermal and power heads only in
    // the energy mode the dialog has chosen for them.
    bool UsesTriggerLevel(bool bDialogEnergyMode) const;
    // A channel in use that measures pulses as the channel is set now (not as the dialog
    // would set it): Apply checks its trigger level, and its "% of pulses" sampling rate.
    bool MeasuresPulses() const;
    // Thermal heads of type 2 carry no wavelength table.
    bool ChecksWavelength() const;

private:
    static constexpr int32_t kPowerHead = 3005;

    int32_t Type() const { return m_channel.DetectorType(); }

    const CDetectorChannel& m_channel;
};
