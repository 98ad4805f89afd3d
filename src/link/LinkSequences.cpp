#include "link/LinkSequences.h"

#include <utility>

#include "link/ChannelCommands.h"
#include "link/RecordReply.h"
#include "link/StablePortLink.h"
#include "link/UnitCommands.h"

namespace {
// How long the unit takes to answer or to act on a command.
constexpr int kVersionPauseMs = 100;
constexpr int kReplyPauseMs = 500;
constexpr int kStopStreamsPauseMs = 1000;
constexpr int kResetPauseMs = 500;
// An unattended run waits this long before it tries a unit that did not answer once more.
constexpr int kRetryPauseMs = 2000;
// While a reply is awaited, the queue is looked at this often.
constexpr int kReplyPollMs = 10;
}  // namespace

CLinkSequences::CLinkSequences(SLinkParts parts, CPrompt& prompt, CPause& pause, SFrameHooks hooks,
                               std::string strCommandLinePort, const CClock& clock)
    : m_parts(parts),
      m_prompt(prompt),
      m_pause(pause),
      m_hooks(std::move(hooks)),
      m_strCommandLinePort(std::move(strCommandLinePort)),
      m_clock(clock),
      m_replies(parts.port)
{
}

void CLinkSequences::Connect()
{
    // One wait cursor for the whole series of attempts, however it ends.
    bool bWaitCursorShown = false;
    while (ConnectOnce(bWaitCursorShown) == EAttempt::StatusInvalid && WantsAnotherAttempt()) {
    }
    if (bWaitCursorShown) {
        m_hooks.showWaitCursor(false);
    }
}

void CLinkSequences::Disconnect()
{
    if (m_parts.port.IsOpen()) {
        StopStreams();
        m_pause.Pause(kStopStreamsPauseMs);
        m_parts.port.Close();
    }
    m_hooks.setDocumentTitle(kNoPortTitle);
}

void CLinkSequences::ResetDevice()
{
    if (!m_parts.port.IsOpen() || !m_prompt.question(kResetQuestion)) {
        return;
    }
    Send(UnitCommands::kReset, kResetPauseMs);
    m_parts.port.Close();
    m_pause.Pause(kResetPauseMs);
    Connect();
}

void CLinkSequences::AboutDevice()
{
    m_prompt.message(m_parts.port.IsOpen() ? m_parts.state.m_strVersion : kNoVersionText);
}

CLinkSequences::EAttempt CLinkSequences::ConnectOnce(bool& bWaitCursorShown)
{
    if (m_bCalledOff) {
        return EAttempt::NoPort;
    }
    m_parts.port.UseUnitBaudRate();
    m_hooks.clearTriggerPanes();
    const std::string title = OpenPort();
    if (!bWaitCursorShown) {
        m_hooks.showWaitCursor(true);
        bWaitCursorShown = true;
    }
    m_hooks.setDocumentTitle(title);
    if (!m_parts.port.IsOpen()) {
        return EAttempt::NoPort;
    }
    // The window shows the connection time while the port is open; until streaming starts
    // (the time that counts) it counts from the opening, not from an earlier connection.
    m_parts.state.m_dwConnectTime = m_clock.TickCount();
    RememberWhereTheUnitIs();

    Send(UnitCommands::kVersion, kVersionPauseMs);
    m_parts.state.m_strVersion = m_replies.ReadVersion();
    if (!ReadBothStatuses()) {
        LetGoAfterBadStatus();
        return EAttempt::StatusInvalid;
    }
    IdentifyHead(m_parts.channel1);
    IdentifyHead(m_parts.channel2);
    StartStreaming();
    return EAttempt::Connected;
}

std::string CLinkSequences::OpenPort()
{
    CUnitPort& port = m_parts.port;
    if (!m_strCommandLinePort.empty()) {
        if (!port.OpenNamed(m_strCommandLinePort)) {
            m_prompt.message(port.ErrorText());
            port.Close();
        }
        return m_strCommandLinePort;
    }
    return m_hooks.runPortDialog() ? port.PortName() : kNoPortTitle;
}

bool CLinkSequences::ReadBothStatuses(EReplyWait wait)
{
    CDetectorChannel& channel1 = m_parts.channel1;
    CDetectorChannel& channel2 = m_parts.channel2;
    // Each read sets the validity anew, so the second one decides: a unit whose first input
    // answers badly still connects, keeping that channel's settings from before.
    Ask(UnitCommands::ReadStatus(channel1.m_nChannel), CRecordReply::kStatusLength, wait);
    m_parts.state.m_bStatusValid = m_replies.ReadStatus(channel1);
    Ask(UnitCommands::ReadStatus(channel2.m_nChannel), CRecordReply::kStatusLength, wait);
    m_parts.state.m_bStatusValid = m_replies.ReadStatus(channel2);
    return m_parts.state.m_bStatusValid != 0;
}

void CLinkSequences::IdentifyHead(CDetectorChannel& channel)
{
    Send(UnitCommands::ReadConnector(channel.m_nChannel), kReplyPauseMs);
    if (m_replies.ReadConnector(channel)) {
        channel.IdentifyDetector();
    } else {
        // The head record kept from before was identified already; doing it again would move
        // its scale rows a second time.
        m_prompt.message(kConnectorErrorText);
    }
}

void CLinkSequences::StartStreaming()
{
    CLinkState& state = m_parts.state;
    const SStatusChoice choice = m_hooks.runStatusAfterConnect(state.m_bSynchronous.load());
    state.m_bSynchronous = choice.bSynchronous;
    StartReader();
    StartStream(m_parts.channel1, choice.bChannel1Checked);
    StartStream(m_parts.channel2, choice.bChannel2Checked);
}

void CLinkSequences::StartReader()
{
    m_replies.DiscardLeftovers();
    m_hooks.startReader();
    m_parts.state.m_dwConnectTime = m_clock.TickCount();
}

void CLinkSequences::StartStream(CDetectorChannel& channel, bool bChecked, bool bResetCounters)
{
    const bool bStart = channel.IsActive() && bChecked;
    m_parts.state.m_bStreamStarted.at(channel.m_nChannel - 1) = bStart ? 1 : 0;
    if (bStart) {
        if (bResetCounters) {
            channel.ResetAcquisitionCounters();
        }
        m_parts.port.WriteCommand(UnitCommands::StartStream(channel.m_nChannel));
    }
}

void CLinkSequences::RememberWhereTheUnitIs()
{
    CLinkState& state = m_parts.state;
    state.m_strPortPath = m_parts.port.PortName();
    state.m_strStableLink = CStablePortLink::Find(state.m_strPortPath);
}

CLinkSequences::SReconnect CLinkSequences::Reconnect(const std::string& strPortPath)
{
    SReconnect result;
    CUnitPort& port = m_parts.port;
    port.UseUnitBaudRate();
    if (!port.OpenNamed(strPortPath)) {
        port.Close();
        return result;
    }
    CLinkState& state = m_parts.state;
    state.m_dwConnectTime = m_clock.TickCount();
    if (!m_keptSetups) {
        KeepSetupsWhileAway();
    }
    const std::array<CChannelSetup, 2>& setups = *m_keptSetups;
    const std::array<CDetectorChannel*, 2> channels = {&m_parts.channel1, &m_parts.channel2};
    QuietTheUnit();
    Send(UnitCommands::kVersion, kVersionPauseMs);
    state.m_strVersion = m_replies.ReadVersion();
    // A unit that answers only in part is not back yet; the next look tries it again.
    if (!ReadBothStatuses(EReplyWait::UntilComplete) || !ReadBothConnectors()) {
        StopStreams();
        m_pause.Pause(kStopStreamsPauseMs);
        port.Close();
        return result;
    }
    m_hooks.setDocumentTitle(strPortPath);
    std::array<bool, 2> bResumed{};
    for (std::size_t i = 0; i < channels.size(); ++i) {
        CDetectorChannel& channel = *channels[i];
        const bool bSameHead = setups[i].IsSameHead(channel);
        // A unit that kept its power kept its settings; one that was power-cycled is given
        // back what the channel had, which takes the unit a while.
        if (bSameHead) {
            const bool bUnitKeptThem = setups[i].HasUnitSettingsOf(channel);
            setups[i].RestoreTo(channel);
            if (!bUnitKeptThem) {
                CChannelCommands(channel, port, m_pause).SendParameters();
            }
        }
        result.recordings[i] = ResumeRecording(channel, bSameHead);
        bResumed[i] = result.recordings[i] == ERecording::Resumed;
    }
    m_keptSetups.reset();
    RememberWhereTheUnitIs();
    StartReader();
    for (std::size_t i = 0; i < channels.size(); ++i) {
        StartStream(*channels[i], state.m_bStreamStarted[i] != 0, !bResumed[i]);
    }
    result.bConnected = true;
    return result;
}

// A unit that only lost its cable for a moment is still streaming: it is stopped, and what it
// sent meanwhile thrown away until the line stays quiet, or its samples would be read as its
// replies.
void CLinkSequences::QuietTheUnit()
{
    constexpr int kMaxWaits = 5;
    StopStreams();
    for (int nWait = 0; nWait < kMaxWaits; ++nWait) {
        m_pause.Pause(kVersionPauseMs);
        if (m_parts.port.QueuedBytes() == 0) {
            return;
        }
        m_replies.DiscardLeftovers();
    }
}

void CLinkSequences::KeepSetupsWhileAway()
{
    m_keptSetups = {CChannelSetup::Of(m_parts.channel1), CChannelSetup::Of(m_parts.channel2)};
    m_parts.channel1.SuspendAcquisition();
    m_parts.channel2.SuspendAcquisition();
}

void CLinkSequences::StopWaitingForTheUnit()
{
    m_keptSetups.reset();
    for (CDetectorChannel* pChannel : {&m_parts.channel1, &m_parts.channel2}) {
        if (pChannel->m_bSuspended != 0) {
            pChannel->StopAcquisition();
        }
    }
}

bool CLinkSequences::ReadBothConnectors()
{
    for (CDetectorChannel* pChannel : {&m_parts.channel1, &m_parts.channel2}) {
        Ask(UnitCommands::ReadConnector(pChannel->m_nChannel), CRecordReply::kConnectorLength,
            EReplyWait::UntilComplete);
        if (!m_replies.ReadConnector(*pChannel)) {
            return false;
        }
        pChannel->IdentifyDetector();
    }
    return true;
}

CLinkSequences::ERecording CLinkSequences::ResumeRecording(CDetectorChannel& channel,
                                                           bool bSameHead)
{
    if (channel.m_bSuspended == 0) {
        return ERecording::NotSuspended;
    }
    // Values of another head do not belong in the file of this one.
    if (!bSameHead) {
        channel.StopAcquisition();
        return ERecording::OtherHead;
    }
    return channel.ResumeAcquisition() ? ERecording::Resumed : ERecording::FileUnavailable;
}

void CLinkSequences::LetGoAfterBadStatus()
{
    m_prompt.message(kStatusErrorText);
    StopStreams();
    m_pause.Pause(kStopStreamsPauseMs);
    m_parts.port.Close();
}

void CLinkSequences::StopStreams()
{
    m_parts.port.WriteCommand(UnitCommands::StopStream(m_parts.channel1.m_nChannel));
    m_parts.port.WriteCommand(UnitCommands::StopStream(m_parts.channel2.m_nChannel));
}

void CLinkSequences::Send(const std::string& command, int nPauseMs)
{
    m_parts.port.WriteCommand(command);
    m_pause.Pause(nPauseMs);
}

void CLinkSequences::Ask(const std::string& command, size_t nReplyLength, EReplyWait wait)
{
    if (wait == EReplyWait::FixedPause) {
        Send(command, kReplyPauseMs);
        return;
    }
    m_parts.port.WriteCommand(command);
    int nWaitedMs = 0;
    while (nWaitedMs < kReplyPauseMs && m_parts.port.QueuedBytes() < nReplyLength) {
        m_pause.Pause(kReplyPollMs);
        nWaitedMs += kReplyPollMs;
    }
}

bool CLinkSequences::WantsAnotherAttempt()
{
    if (m_bCalledOff) {
        return false;
    }
    // With the port dialog the next attempt starts with the dialog, which the user can
    // cancel; the command-line port has no dialog, so ask, or, with nobody to ask, try
    // again after a pause.
    if (m_strCommandLinePort.empty()) {
        return true;
    }
    if (!m_bUnattended) {
        return m_prompt.question(RetryQuestion());
    }
    m_prompt.notice(RetryNotice());
    m_pause.Pause(kRetryPauseMs);
    return !m_bCalledOff;
}

std::string CLinkSequences::RetryQuestion() const
{
    return "Try to connect to " + m_strCommandLinePort + " again?";
}

std::string CLinkSequences::RetryNotice() const
{
    return "Trying to connect to " + m_strCommandLinePort + " again.";
}
