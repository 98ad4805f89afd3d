/*
 * Checks and holds a remote client's edits of a channel's Status settings, then sends them to the
 * unit together. Change runs the wait and connection checks, starts from the channel's held edit
 * or from values loaded from the channel, lets the edit refuse, and runs the range checks before
 * it stores anything. Commit takes every held edit at once and drops those that match the channel.
 * Send applies the rest with both streams stopped, then restarts only those the link state marks
 * started. A refused edit leaves the held edit as it was.
 */
#include "remote/app/RemoteSettingsChange.h"

#include <QString>

#include <utility>

#include "channel/DetectorChannel.h"
#include "link/LinkSequences.h"
#include "link/LinkState.h"
#include "link/StreamBracket.h"
#include "remote/ScpiError.h"
#include "settings/StatusApply.h"
#include "settings/StatusRangeChecks.h"
#include "settings/TriggerLevelText.h"

using SRefusal = CRemoteInstrument::SRefusal;
using Outcome = CRemoteInstrument::Outcome;

CRemoteInstrument::Outcome CRemoteSettingsChange::WaitRefusal() const
{
    // An empty function counts as false, so a run without the dialog or the busy check never
    // refuses here; when both hold, the dialog's refusal wins.
    if (m_parts.isStatusDialogOpen && m_parts.isStatusDialogOpen()) {
        return SRefusal{SScpiError::kExecutionError, kStatusDialogOpenText};
    }
    if (m_parts.isUnitBusy && m_parts.isUnitBusy()) {
        return SRefusal{SScpiError::kExecutionError, kUnitBusyText};
    }
    return std::nullopt;
}

CRemoteInstrument::Outcome CRemoteSettingsChange::Change(int nChannel, const Edit& edit)
{
    if (Outcome refusal = WaitRefusal()) {
        return refusal;
    }
    if (!m_parts.port.IsOpen()) {
        return SRefusal{SScpiError::kExecutionError, kNotConnectedText};
    }
    // A recording's file would mix two sets of settings, and the other channel's stream
    // stops too.
    if (m_parts.channel1.IsAcquiring() || m_parts.channel2.IsAcquiring()) {
        return SRefusal{SScpiError::kSettingsConflict, CLinkSequences::kStopAcquisitionFirstText};
    }
    CDetectorChannel& channel = Channel(nChannel);
    if (!channel.IsActive()) {
        return SRefusal{SScpiError::kSettingsConflict,
                        QString::asprintf(kNoHeadFormat, nChannel).toStdString()};
    }
    std::optional<SHeld>& held = m_held[nChannel - 1];
    SHeld edited;
    // A second edit in the same line builds on the first, so a mode switch followed by a full
    // scale both count; working on a copy keeps the held edit untouched until every check passes.
    if (held) {
        edited = *held;
    } else {
        edited.selections = edited.values.LoadFrom(channel);
    }
    if (Outcome refusal = edit(channel, edited.values, edited.selections)) {
        return refusal;
    }
    const SStatusChange change{channel, edited.values, edited.selections};
    // The range checks see the whole edited state; the failure for this channel's index (0 or 1)
    // becomes the refusal, with its message as the text.
    if (const auto failure =
            CStatusRangeChecks::ChannelFailure(change.CheckInput(), nChannel - 1)) {
        return SRefusal{SScpiError::kDataOutOfRange, failure->strMessage};
    }
    held = std::move(edited);
    return std::nullopt;
}

bool CRemoteSettingsChange::Changes(const CDetectorChannel& channel, const SHeld& held)
{
    // The present values are loaded the way Change first loaded them, so a field no edit touched
    // compares equal.
    SHeld present;
    present.selections = present.values.LoadFrom(channel);
    // The trigger level is a text: "10" and "10.0" are one level.
    SStatusChannelValues values = held.values;
    values.strTriggerLevel = CTriggerLevelText::FromDeviceUnits(
        CTriggerLevelText::ToDeviceUnits(values.strTriggerLevel));
    return !(values == present.values && held.selections == present.selections);
}

void CRemoteSettingsChange::Commit()
{
    // The held edits are cleared before anything is sent, so they are forgotten even when none of
    // them differs from its channel.
    const std::array<std::optional<SHeld>, 2> held = std::exchange(m_held, {});
    std::vector<SStatusChange> changes;
    for (int nChannel : {1, 2}) {
        const std::optional<SHeld>& channelHeld = held[nChannel - 1];
        if (channelHeld && Changes(Channel(nChannel), *channelHeld)) {
            changes.push_back({Channel(nChannel), channelHeld->values, channelHeld->selections});
        }
    }
    // When no channel would change, nothing reaches the unit and the streams are left running.
    if (!changes.empty()) {
        Send(changes);
    }
}

void CRemoteSettingsChange::Send(std::span<const SStatusChange> changes)
{
    // Both streams stop, as for the Status dialog; the unit's settings of a channel left
    // unchanged stay as they are.
    CStreamBracket streams(m_parts.port, m_parts.pause,
                           {m_parts.channel1.m_nChannel, m_parts.channel2.m_nChannel},
                           {.nAfterStopsMs = CStatusCommand::kStopBeforeStatusMs});
    CStatusApply::Apply(changes, m_parts.port, m_parts.pause);
    // Only the streams the link state marks started once Apply is done are restarted; m_nChannel
    // counts from 1, hence the index minus one.
    std::vector<int> running;
    for (const CDetectorChannel* pChannel : {&m_parts.channel1, &m_parts.channel2}) {
        if (m_parts.state.m_bStreamStarted[pChannel->m_nChannel - 1] != 0) {
            running.push_back(pChannel->m_nChannel);
        }
    }
    streams.RestartOnly(running);
}

// Any number but 2 means channel 1.
CDetectorChannel& CRemoteSettingsChange::Channel(int nChannel) const
{
    return nChannel == 2 ? m_parts.channel2 : m_parts.channel1;
}
