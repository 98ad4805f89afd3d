#include "settings/StatusApply.h"

#include "link/ChannelCommands.h"

std::optional<CStatusRangeChecks::SFailure> CStatusApply::FirstFailure(const SSides& sides)
{
    const auto input = [](const SSide& side) {
        return CStatusRangeChecks::SChannelInput{
            side.channel, side.values.strTriggerLevel, side.values.unit.m_nWavelength,
            side.values.nSampleRate, side.selections.nSampleRateUnit};
    };
    return CStatusRangeChecks::FirstFailure(input(sides[0]), input(sides[1]));
}

void CStatusApply::CopyAndSend(const SSides& sides, CUnitPort& port, CPause& pause)
{
    for (const SSide& side : sides) {
        side.values.CopyTo(side.channel, side.selections);
    }
    for (const SSide& side : sides) {
        CChannelCommands(side.channel, port, pause).SendParameters();
    }
}
