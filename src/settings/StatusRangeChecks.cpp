/*
 * Runs the "Apply" range checks on one or both channels and turns the first failure into the
 * channel index, the field and a message built from resource formats. Each check lets a channel
 * pass when its head does not use that field. The check table fixes the order, so a trigger-level
 * failure on channel 2 is reported before a wavelength failure on channel 1.
 */
#include "settings/StatusRangeChecks.h"

#include <QString>

#include "resources/StatusDlgResource.h"
#include "settings/HeadFeatures.h"
#include "settings/TriggerLevelText.h"

using namespace Resource;

namespace {

// Percent of the full scale.
constexpr float kLowestTriggerLevel = 0.1f;
// The range is 0.1 to 100 inclusive. Text without a number scans as 0, so it fails on a head that
// measures pulses.
constexpr float kHighestTriggerLevel = 100.0f;
// With "% of pulses" the sampling rate is itself a percentage.
constexpr int kLowestPercent = 1;
constexpr int kHighestPercent = 100;

}  // namespace

// The order of this table is the order in which failures are told, in both FirstFailure and
// ChannelFailure.
const std::array<CStatusRangeChecks::Check, 3> CStatusRangeChecks::kChecks = {
    &CheckTriggerLevel, &CheckWavelength, &CheckSampleRate};

std::optional<CStatusRangeChecks::SFailure> CStatusRangeChecks::FirstFailure(
    const SChannelInput& channel1, const SChannelInput& channel2)
{
    // The check is the outer loop and the channel the inner one, so both channels' trigger levels
    // are checked before either channel's wavelength.
    for (Check check : kChecks) {
        for (int index : {0, 1}) {
            if (auto failure = check(index == 0 ? channel1 : channel2, index)) {
                return failure;
            }
        }
    }
    return std::nullopt;
}

std::optional<CStatusRangeChecks::SFailure> CStatusRangeChecks::ChannelFailure(
    const SChannelInput& input, int nChannelIndex)
{
    for (Check check : kChecks) {
        if (auto failure = check(input, nChannelIndex)) {
            return failure;
        }
    }
    return std::nullopt;
}

std::optional<CStatusRangeChecks::SFailure> CStatusRangeChecks::CheckTriggerLevel(
    const SChannelInput& input, int index)
{
    const float fPercent = CTriggerLevelText::Percent(input.strTriggerLevel);
    // A head that does not measure pulses passes whatever the trigger text holds.
    if (!CHeadFeatures(input.channel).MeasuresPulses() ||
        (fPercent >= kLowestTriggerLevel && fPercent <= kHighestTriggerLevel)) {
        return std::nullopt;
    }
    // index + 1 gives the channel number the user sees, 1 or 2.
    return SFailure{index, EField::TriggerLevel,
                    QString::asprintf(kRangeFloatFormat, kTriggerLevelName, index + 1,
                                      static_cast<double>(kLowestTriggerLevel),
                                      static_cast<double>(kHighestTriggerLevel))
                        .toStdString()};
}

std::optional<CStatusRangeChecks::SFailure> CStatusRangeChecks::CheckWavelength(
    const SChannelInput& input, int index)
{
    // The bounds are read from the channel even when the head then skips the check.
    const int nLowest = input.channel.GetMinWavelength();
    const int nHighest = input.channel.GetMaxWavelength();
    if (!CHeadFeatures(input.channel).ChecksWavelength() ||
        (input.nWavelength >= nLowest && input.nWavelength <= nHighest)) {
        return std::nullopt;
    }
    return SFailure{
        index, EField::Wavelength,
        QString::asprintf(kRangeIntFormat, kWavelengthName, index + 1, nLowest, nHighest)
            .toStdString()};
}

std::optional<CStatusRangeChecks::SFailure> CStatusRangeChecks::CheckSampleRate(
    const SChannelInput& input, int index)
{
    // Only "% of pulses" makes the rate a percentage; every other unit, and -1 (no selection),
    // passes. Example: 0 with "% of pulses" fails, while 150 with "pts/Second" passes.
    if (!CHeadFeatures(input.channel).MeasuresPulses() ||
        input.nSampleRateUnit != CAcquisitionRecorder::kPercentOfPulses ||
        (input.nSampleRate >= kLowestPercent && input.nSampleRate <= kHighestPercent)) {
        return std::nullopt;
    }
    return SFailure{index, EField::SampleRate,
                    QString::asprintf(kRangeIntFormat, kSampleRateName, index + 1, kLowestPercent,
                                      kHighestPercent)
                        .toStdString()};
}
