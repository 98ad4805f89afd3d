/*
 * Answers, for a display mode and a channel, with the text that refuses it or null, from what
 * CChannelKind says the channel's head measures now.
 */
#include "display/pane/ModeRules.h"

#include "channel/DetectorChannel.h"
#include "display/pane/ChannelKind.h"
#include "display/pane/DisplayMode.h"

namespace {

constexpr const char* kNotInPowerModeText = "Not available in power mode";
constexpr const char* kNoRatioText = "The ratio mode is not available\r\nwith this configuration";
constexpr const char* kNotInEnergyModeText = "Not Available in energy mode";

}  // namespace

const char* CModeRules::Refusal(int nMode, const CDetectorChannel& channel)
{
    switch (nMode) {
        case DisplayMode::Histogram:
        case DisplayMode::Histogram3D:
            // Histograms count pulse energies.
            return CChannelKind::IsEnergyMode(channel) ? nullptr : kNotInPowerModeText;
        case DisplayMode::Ratio1Over2:
        case DisplayMode::Ratio2Over1:
            // Both channels are checked, whichever one the pane shows; the channel argument plays
            // no part here.
            return CChannelKind::CanShowRatio(theChannel1, theChannel2) ? nullptr : kNoRatioText;
        default:
            return nullptr;
    }
}

const char* CModeRules::ZeroOffsetRefusal(const CDetectorChannel& channel)
{
    // Refused whenever the channel is not in power mode, including an energy-mode thermal head.
    return CChannelKind::IsPowerMode(channel) ? nullptr : kNotInEnergyModeText;
}
