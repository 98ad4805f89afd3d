/*
 * Runs the Connect command as a loop of single attempts. Each attempt opens the port, reads the
 * version and statuses, reads both heads, sends the settings the unit lacks and starts streaming,
 * then reports how it ended. Connect asks the retry policy whether another attempt follows. The
 * channel setups are taken once before the first attempt, so every attempt compares heads against
 * the same earlier state. An attempt that fails after the port opened closes the port before it
 * returns.
 */
#include "link/ConnectSequence.h"

#include "link/HeadSettingsFit.h"
#include "link/PromptText.h"
#include "link/UnitWhereabouts.h"

CConnectSequence::CConnectSequence(const SLinkParts& parts, CPrompt& prompt,
                                   const SLinkFrameHooks& hooks, const CClock& clock,
                                   SUnitTalk talk, CConnectRetry& retry)
    : m_parts(parts), m_prompt(prompt), m_hooks(hooks), m_clock(clock), m_talk(talk), m_retry(retry)
{
}

void CConnectSequence::Connect()
{
    // Taken before the loop, so an attempt that already identified a head and chose its defaults
    // does not change what a later attempt restores recording settings from.
    m_setupsBefore = {CChannelSetup::Of(m_parts.channel1), CChannelSetup::Of(m_parts.channel2)};
    // One wait cursor for the whole series of attempts, however it ends.
    bool bWaitCursorShown = false;
    for (;;) {
        const EAttempt attempt = ConnectOnce(bWaitCursorShown);
        // An unopened command-line port is waited for, not asked about. WaitsForThePort is false
        // when someone is there to answer or the program ends, and that ends the series.
        if (attempt == EAttempt::PortUnopened) {
            if (!m_retry.WaitsForThePort()) {
                break;
            }
            continue;
        }
        // Only a bad status or a lost line can lead to another attempt; Connected and NoPort
        // always end the series.
        const bool bFailed = attempt == EAttempt::StatusInvalid || attempt == EAttempt::LineLost;
        if (!bFailed || !m_retry.WantsAnotherAttempt()) {
            break;
        }
    }
    if (bWaitCursorShown) {
        m_hooks.showWaitCursor(false);
    }
}

CConnectSequence::EAttempt CConnectSequence::ConnectOnce(bool& bWaitCursorShown)
{
    // After EndForGood the port is not opened again, and NoPort makes Connect stop.
    if (m_retry.IsEndedForGood()) {
        return EAttempt::NoPort;
    }
    m_parts.port.UseUnitBaudRate();
    m_hooks.clearTriggerPanes();
    const std::string title = OpenPort();
    // The cursor is shown only after OpenPort, so the port dialog runs under the normal cursor;
    // once shown, it stays through the later attempts.
    if (!bWaitCursorShown) {
        m_hooks.showWaitCursor(true);
        bWaitCursorShown = true;
    }
    m_hooks.setDocumentTitle(title);
    if (!m_parts.port.IsOpen()) {
        // Without a command-line port, a dialog that left no port open ends the series; only a
        // named port is waited for.
        return m_retry.CommandLinePort().empty() ? EAttempt::NoPort : EAttempt::PortUnopened;
    }
    m_retry.PortOpened();
    // The window shows the connection time while the port is open; until streaming starts
    // (the time that counts) it counts from the opening, not from an earlier connection.
    m_parts.state.m_dwConnectTime = m_clock.TickCount();
    RememberWhereTheUnitIs(m_parts.state, m_parts.port);

    m_talk.statusReader.ReadVersion();
    const CUnitStatusReader::SStatusReplies statuses =
        m_talk.statusReader.ReadStatuses(CUnitExchange::EReplyWait::FixedPause);
    if (statuses.bLineLost) {
        LetGoOfTheLostLine();
        return EAttempt::LineLost;
    }
    // Input 2's reply alone decides whether the status is valid. A missing reply from input 1 only
    // gets its settings sent below.
    if (!statuses.bRead[1]) {
        LetGoAfterBadStatus();
        return EAttempt::StatusInvalid;
    }
    if (!ReadHeadsOrLoseTheLine()) {
        LetGoOfTheLostLine();
        return EAttempt::LineLost;
    }
    const std::array<CDetectorChannel*, 2> channels = m_parts.Channels();
    // This runs after both heads were read, so settings go out for the identified head; with bRead
    // = {false, true}, only channel 1's settings are sent.
    for (std::size_t i = 0; i < channels.size(); ++i) {
        if (!statuses.bRead[i]) {
            SendSettingsTheUnitLacks(*channels[i]);
        }
    }
    StartStreaming();
    return EAttempt::Connected;
}

std::string CConnectSequence::OpenPort()
{
    CUnitPort& port = m_parts.port;
    const std::string& strCommandLinePort = m_retry.CommandLinePort();
    if (!strCommandLinePort.empty()) {
        // Closing on failure leaves IsOpen false, so the attempt returns PortUnopened; the title
        // is still the command-line name.
        if (!port.OpenNamed(strCommandLinePort)) {
            m_retry.TellPortNotOpened(port.ErrorText());
            port.Close();
        }
        return strCommandLinePort;
    }
    return m_hooks.runPortDialog() ? port.PortName() : kNoPortTitle;
}

bool CConnectSequence::ReadHeadsOrLoseTheLine()
{
    const std::array<CDetectorChannel*, 2> channels = m_parts.Channels();
    for (std::size_t i = 0; i < channels.size(); ++i) {
        CDetectorChannel& channel = *channels[i];
        const CUnitStatusReader::EReply head =
            m_talk.statusReader.ReadHead(channel, CUnitExchange::EReplyWait::FixedPause);
        // A lost line stops at once, and the second head is not asked.
        if (head == CUnitStatusReader::EReply::LineLost) {
            return false;
        }
        m_parts.state.m_bHeadRead[i] = head == CUnitStatusReader::EReply::Read ? 1 : 0;
        if (head == CUnitStatusReader::EReply::Unread) {
            m_prompt.Error(kConnectorErrorText);
        } else if (channel.IsAcquiring() && m_setupsBefore[i].IsSameHead(channel)) {
            m_setupsBefore[i].RestoreRecordingSettingsTo(channel);
        }
    }
    return true;
}

void CConnectSequence::SendSettingsTheUnitLacks(CDetectorChannel& channel)
{
    if (!channel.IsActive()) {
        return;  // no head, no settings that matter
    }
    m_talk.exchange.SendSettings(channel);
    m_prompt.Error(PromptText(kChannelStatusErrorText, channel.m_nChannel,
                                CHeadSettingsFit::RangeText(channel).c_str()));
}

void CConnectSequence::StartStreaming()
{
    CLinkState& state = m_parts.state;
    const SStatusChoice choice = m_hooks.runStatusAfterConnect(state.m_bSynchronous.load());
    state.m_bSynchronous = choice.bSynchronous;
    m_talk.streamStarter.StartReader();
    m_talk.streamStarter.StartStreams({choice.bChannel1Checked, choice.bChannel2Checked});
}

void CConnectSequence::LetGoAfterBadStatus()
{
    m_prompt.Error(kStatusErrorText);
    // Streams are stopped, with the exchange's pause, before the port closes.
    m_talk.exchange.StopStreams(CUnitExchange::kStopStreamsPauseMs);
    m_parts.port.Close();
}

// A unit whose line goes while it is being connected to is told of once, by the line's name:
// every reply after that would fail as well, each for a reason that is not the real one.
void CConnectSequence::LetGoOfTheLostLine()
{
    m_prompt.Error(PromptText(kLineLostText, m_parts.port.PortName().c_str()));
    m_parts.port.Close();
}
