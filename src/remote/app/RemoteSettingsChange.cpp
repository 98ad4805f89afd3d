#include "remote/app/RemoteSettingsChange.h"

#include <QString>

#include "channel/DetectorChannel.h"
#include "link/LinkSequences.h"
#include "link/LinkState.h"
#include "link/StreamBracket.h"
#include "remote/ScpiError.h"
#include "settings/StatusApply.h"
#include "settings/StatusRangeChecks.h"

using SRefusal = CRemoteInstrument::SRefusal;
using Outcome = CRemoteInstrument::Outcome;

CRemoteInstrument::Outcome CRemoteSettingsChange::WaitRefusal() const
{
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
    SStatusChannelValues values;
    SStatusSelections selections = values.LoadFrom(channel);
    if (Outcome refusal = edit(channel, values, selections)) {
        return refusal;
    }
    const SStatusChange change{channel, values, selections};
    if (const auto failure =
            CStatusRangeChecks::ChannelFailure(change.CheckInput(), nChannel - 1)) {
        return SRefusal{SScpiError::kDataOutOfRange, failure->strMessage};
    }
    // Both streams stop, as for the Status dialog; the unit's settings of the other channel
    // stay as they are.
    CStreamBracket streams(m_parts.port, m_parts.pause,
                           {m_parts.channel1.m_nChannel, m_parts.channel2.m_nChannel},
                           {.nAfterStopsMs = CStatusCommand::kStopBeforeStatusMs});
    CStatusApply::Apply({&change, 1}, m_parts.port, m_parts.pause);
    std::vector<int> running;
    for (const CDetectorChannel* pChannel : {&m_parts.channel1, &m_parts.channel2}) {
        if (m_parts.state.m_bStreamStarted[pChannel->m_nChannel - 1] != 0) {
            running.push_back(pChannel->m_nChannel);
        }
    }
    streams.RestartOnly(running);
    return std::nullopt;
}

CDetectorChannel& CRemoteSettingsChange::Channel(int nChannel) const
{
    return nChannel == 2 ? m_parts.channel2 : m_parts.channel1;
}
