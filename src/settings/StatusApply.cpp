/*
 * Builds the range-check input of each change, and applies a list of changes in two passes over
 * the channels.
 */
#include "settings/StatusApply.h"

#include "link/ChannelCommands.h"

CStatusRangeChecks::SChannelInput SStatusChange::CheckInput() const
{
    return {channel, values.strTriggerLevel, values.unit.m_nWavelength, values.nSampleRate,
            selections.nSampleRateUnit};
}

std::optional<CStatusRangeChecks::SFailure> CStatusApply::FirstFailure(const SStatusChange& change1,
                                                                       const SStatusChange& change2)
{
    return CStatusRangeChecks::FirstFailure(change1.CheckInput(), change2.CheckInput());
}

void CStatusApply::Apply(std::span<const SStatusChange> changes, CUnitPort& port, CPause& pause)
{
    // Every channel takes its values before any command is sent, so each channel already holds its
    // new settings when the first parameters go out.
    for (const SStatusChange& change : changes) {
        change.values.CopyTo(change.channel, change.selections);
    }
    for (const SStatusChange& change : changes) {
        CChannelCommands(change.channel, port, pause).SendParameters();
    }
}
