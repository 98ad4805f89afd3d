#pragma once

#include <cstdint>

// The detector type code a head reports (words 4 and 5 of its record) and every question the
// program asks of it. The channel, the link, the panes and the Status dialog all ask here;
// the record layouts (CHeadRecord, CHeadCalibration) name the codes through these constants.
//
// The heads by code:
//   2, 3        thermal heads: power, or single-shot energy with their energy mode on. Type 2
//               is flat over wavelength; type 3 is calibrated at the built-in wavelengths.
//   1003, 1004  energy heads calibrated at the built-in wavelengths; 1004 has an attenuator.
//   3004        an energy head carrying its own wavelength table.
//   3005        the photodiode: power only, its own wavelength table, and an attenuator with a
//               calibration of its own.
//   1001, 1002  energy heads of the 1003/1004 family whose record this program cannot read.
namespace HeadType {

inline constexpr int32_t kThermalBroadband = 2;
inline constexpr int32_t kThermalCalibrated = 3;
inline constexpr int32_t kEnergyFamilyFirst = 1001;
inline constexpr int32_t kEnergy = 1003;
inline constexpr int32_t kEnergyAttenuated = 1004;
inline constexpr int32_t kEnergyFamilyLast = kEnergyAttenuated;
inline constexpr int32_t kEnergyWithTable = 3004;
inline constexpr int32_t kPhotodiode = 3005;

// The codes whose record layout this program reads. A channel with any other code (0, before
// the first connection, included) takes no samples and answers "N/A" or -1 about its head;
// a channel is in use (IsActive) only with one of these.
constexpr bool IsSupported(int32_t nType)
{
    switch (nType) {
        case kThermalBroadband:
        case kThermalCalibrated:
        case kEnergy:
        case kEnergyAttenuated:
        case kEnergyWithTable:
        case kPhotodiode:
            return true;
        default:
            return false;
    }
}

// Thermal heads read power and, with their energy mode on, single-shot energy: they have two
// scale ranges, an energy-mode calibration in their record, and four 32-bit values that the
// unit sends with their halves swapped.
constexpr bool IsThermal(int32_t nType)
{
    return nType == kThermalBroadband || nType == kThermalCalibrated;
}

// The photodiode reads power only; it is the one head with an attenuator calibration.
constexpr bool IsPhotodiode(int32_t nType)
{
    return nType == kPhotodiode;
}

// An energy head as the Status dialog's menu and the panes mean it: a head that measures
// pulse energies and nothing else, whether or not this program can read its record. So the
// set is the whole family, 1001 to 1004 and 3004, and wider than the heads whose samples take
// the energy path (IsEnergyPath), which must be readable: 1001 and 1002 are in one and not
// the other. The difference is intended and shows on a 1001 or 1002 head only. Such a channel
// is never in use, so the dialog's "External Trigger" item flips a flag that is never sent,
// and a pane may switch to a histogram or a ratio that stays empty.
constexpr bool IsEnergyHead(int32_t nType)
{
    return (nType >= kEnergyFamilyFirst && nType <= kEnergyFamilyLast) || nType == kEnergyWithTable;
}

// Heads that read power: the thermal heads (in either mode) and the photodiode. They are the
// heads with anticipation; their trigger level matters only in an energy mode; and two of
// them may be shown as a ratio, whatever mode a thermal one is in, because that rule asks what
// the heads are, not how they are set.
constexpr bool ReadsPower(int32_t nType)
{
    return IsThermal(nType) || IsPhotodiode(nType);
}

// How a sample is converted: as a pulse energy (histograms, no zero offset, unit "J") or as a
// power level (offset binary, unit "W"). Energy for the readable energy heads (1003, 1004,
// 3004) and for a thermal head in its energy mode. The unit letter, the acquisition defaults
// chosen at identification and the Status dialog's pulse checks (trigger level, "% of
// pulses") follow it. Every other code reads as power, unsupported ones too, although such a
// channel takes no samples.
constexpr bool IsEnergyPath(int32_t nType, bool bEnergyMode)
{
    return (IsEnergyHead(nType) && IsSupported(nType)) || (IsThermal(nType) && bEnergyMode);
}

// The panes' energy mode, which the histograms need: as IsEnergyPath, but over every energy
// head (IsEnergyHead), since the panes ask what the head is.
constexpr bool IsEnergyMode(int32_t nType, bool bEnergyMode)
{
    return IsEnergyHead(nType) || (IsThermal(nType) && bEnergyMode);
}

// The panes' power mode, which the zero offset needs. It is not the negation of IsEnergyMode:
// an unsupported code is in neither mode, so a pane of an empty input offers neither.
constexpr bool IsPowerMode(int32_t nType, bool bEnergyMode)
{
    return IsPhotodiode(nType) || (IsThermal(nType) && !bEnergyMode);
}

// Heads with an attenuator the unit switches: the 1004 energy head and the photodiode.
constexpr bool HasAttenuator(int32_t nType)
{
    return nType == kEnergyAttenuated || IsPhotodiode(nType);
}

// The photodiode is calibrated a second time with its attenuator in (a second set of factors),
// so which of its wavelengths are calibrated depends on the attenuator: the Status dialog
// moves its wavelength to the first calibrated one when the attenuator is switched, and the
// unit is sent the wavelength after the attenuator state. The 1004 head's attenuator leaves
// its wavelengths as they are, which is why this is narrower than HasAttenuator.
constexpr bool HasAttenuatorCalibration(int32_t nType)
{
    return IsPhotodiode(nType);
}

// Heads carrying their own wavelength table (a first wavelength plus signed steps, with packed
// factors) instead of using the built-in list of 20 wavelengths.
constexpr bool HasOwnWavelengthTable(int32_t nType)
{
    return nType == kEnergyWithTable || IsPhotodiode(nType);
}

// The broadband thermal head is flat over wavelength: it has no wavelength list, a correction
// factor of 1 everywhere, and no wavelength for the Status dialog to check.
constexpr bool IsBroadband(int32_t nType)
{
    return nType == kThermalBroadband;
}

}  // namespace HeadType
