#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "channel/DetectorChannel.h"

// The checks "Apply" runs once every field has been read: trigger levels, then wavelengths,
// then sampling rates, channel 1 before channel 2 in each. Only the first failure counts.
class CStatusRangeChecks {
public:
    // What the dialog shows for one channel, as far as the checks look at it.
    struct SChannelInput {
        const CDetectorChannel& channel;
        std::string strTriggerLevel;
        int32_t nWavelength;
        int32_t nSampleRate;
        int32_t nSampleRateUnit;  // position in the list, -1 without a selection
    };

    enum class EField { TriggerLevel, Wavelength, SampleRate };

    struct SFailure {
        int nChannelIndex;  // 0 or 1
        EField field;
        std::string strMessage;
    };

    static std::optional<SFailure> FirstFailure(const SChannelInput& channel1,
                                                const SChannelInput& channel2);
    // The checks of one channel alone, for a change that leaves the other as it is;
    // nChannelIndex: 0 or 1.
    static std::optional<SFailure> ChannelFailure(const SChannelInput& input, int nChannelIndex);

private:
    using Check = std::optional<SFailure> (*)(const SChannelInput& input, int index);
    // In the order their failures are told.
    static const std::array<Check, 3> kChecks;

    static std::optional<SFailure> CheckTriggerLevel(const SChannelInput& input, int index);
    static std::optional<SFailure> CheckWavelength(const SChannelInput& input, int index);
    static std::optional<SFailure> CheckSampleRate(const SChannelInput& input, int index);
};
