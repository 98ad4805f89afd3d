#include "link/ReconnectSequence.h"

#include "link/UnitWhereabouts.h"

CReconnectSequence::CReconnectSequence(const SLinkParts& parts, CPause& pause,
                                       const SLinkFrameHooks& hooks, const CClock& clock,
                                       SUnitTalk talk)
    : m_parts(parts),
      m_pause(pause),
      m_hooks(hooks),
      m_clock(clock),
      m_talk(talk),
      m_channelReturn(talk.exchange)
{
}

CReconnectSequence::SReconnect CReconnectSequence::Reconnect(const std::string& strPortPath)
{
    CUnitPort& port = m_parts.port;
    port.UseUnitBaudRate();
    if (!port.OpenNamed(strPortPath)) {
        port.Close();
        return {};
    }
    m_parts.state.m_dwConnectTime = m_clock.TickCount();
    if (!m_keptSetups) {
        KeepSetupsWhileAway();
    }
    // The look pauses for the unit while the window goes on handling its events, and one of
    // them (a signal to end the program) may call the search off, which forgets the kept
    // setups: the look works on its own copy and ends at its next step.
    m_nCallOffsAtLook = m_nCallOffs;
    const std::array<CChannelSetup, 2> setups = *m_keptSetups;
    SStatusReplies statuses;
    std::array<EReply, 2> heads{};
    if (!AskTheReturnedUnit(statuses, heads)) {
        return {};
    }
    m_hooks.setDocumentTitle(strPortPath);
    const std::array<CDetectorChannel*, 2> channels = m_parts.Channels();
    SReconnect result;
    std::array<bool, 2> bSameHead{};
    for (std::size_t i = 0; i < channels.size(); ++i) {
        const bool bHeadRead = heads[i] == EReply::Read;
        m_parts.state.m_bHeadRead[i] = bHeadRead ? 1 : 0;
        bSameHead[i] = bHeadRead && setups[i].IsSameHead(*channels[i]);
        result.channels[i] =
            m_channelReturn.GiveBackSetup(*channels[i], setups[i], bSameHead[i], statuses.bRead[i]);
        result.channels[i].bHeadUnread = !bHeadRead;
        if (IsLookCalledOff()) {
            return {};
        }
    }
    for (std::size_t i = 0; i < channels.size(); ++i) {
        result.channels[i].recording =
            CChannelReturn::ResumeRecording(*channels[i], result.channels[i], bSameHead[i]);
    }
    m_keptSetups.reset();
    RememberWhereTheUnitIs(m_parts.state, m_parts.port);
    m_talk.streamStarter.StartReader();
    m_talk.streamStarter.StartStreamsThatRan();
    result.bConnected = true;
    return result;
}

bool CReconnectSequence::AskTheReturnedUnit(SStatusReplies& statuses, std::array<EReply, 2>& heads)
{
    QuietTheUnit();
    m_talk.statusReader.ReadVersion();
    if (IsLookCalledOff()) {
        return false;
    }
    // As on a first connection: without input 2's status the unit is not back yet, and the
    // next look tries it again; a head record that does not come is no reason to wait.
    statuses = m_talk.statusReader.ReadStatuses(CUnitExchange::EReplyWait::UntilComplete);
    if (IsLookCalledOff()) {
        return false;
    }
    if (statuses.bLineLost || !statuses.bRead[1]) {
        GiveUpTheLook(statuses.bLineLost);
        return false;
    }
    const std::array<CDetectorChannel*, 2> channels = m_parts.Channels();
    for (std::size_t i = 0; i < channels.size(); ++i) {
        heads[i] =
            m_talk.statusReader.ReadHead(*channels[i], CUnitExchange::EReplyWait::UntilComplete);
        if (IsLookCalledOff()) {
            return false;
        }
        if (heads[i] == EReply::LineLost) {
            GiveUpTheLook(true);
            return false;
        }
    }
    return true;
}

// A unit that only lost its cable for a moment is still streaming: it is stopped, and what it
// sent meanwhile thrown away until the line stays quiet, or its samples would be read as its
// replies.
void CReconnectSequence::QuietTheUnit()
{
    constexpr int kMaxWaits = 5;
    m_talk.exchange.StopStreams(0);
    for (int nWait = 0; nWait < kMaxWaits; ++nWait) {
        m_pause.Pause(CUnitExchange::kVersionPauseMs);
        if (m_parts.port.QueuedBytes() == 0) {
            return;
        }
        m_talk.exchange.Replies().DiscardLeftovers();
    }
}

void CReconnectSequence::KeepSetupsWhileAway()
{
    m_keptSetups = {CChannelSetup::Of(m_parts.channel1), CChannelSetup::Of(m_parts.channel2)};
    m_parts.channel1.SuspendAcquisition();
    m_parts.channel2.SuspendAcquisition();
}

void CReconnectSequence::StopWaitingForTheUnit()
{
    ++m_nCallOffs;
    m_keptSetups.reset();
    for (CDetectorChannel* pChannel : m_parts.Channels()) {
        if (pChannel->m_bSuspended != 0) {
            pChannel->StopAcquisition();
        }
    }
}

bool CReconnectSequence::IsLookCalledOff() const
{
    return m_nCallOffs != m_nCallOffsAtLook || !m_parts.port.IsOpen();
}

void CReconnectSequence::GiveUpTheLook(bool bLineLost)
{
    // Nothing reaches a unit that is gone again; one that answered in part is stopped.
    if (!bLineLost) {
        m_talk.exchange.StopStreams(CUnitExchange::kStopStreamsPauseMs);
    }
    if (!IsLookCalledOff()) {
        m_parts.port.Close();
    }
}
