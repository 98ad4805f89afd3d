#include "settings/StatusApply.h"

#include "link/ChannelCommands.h"

CStatusRangeChecks::SChannelInput SStatusChange::CheckInput() const
{
    return {channel, values.strTriggerLevel, values.unit.m_nWavelength, values.nSampleRate,
            selections.nSampleRateUnit};
}

void CStatusApply::Apply(std::span<const SStatusChange> changes, CUnitPort& port, CPause& pause)
{
    for (const SStatusChange& change : changes) {
        change.values.CopyTo(change.channel, change.selections);
    }
    for (const SStatusChange& change : changes) {
        CChannelCommands(change.channel, port, pause).SendParameters();
    }
}
