#include "link/LinkSequences.h"

#include <utility>

#include "link/ChannelCommands.h"
#include "link/HeadSettingsFit.h"
#include "link/PromptText.h"
#include "link/RecordReply.h"
#include "link/StablePortLink.h"
#include "link/StreamBracket.h"
#include "link/UnitCommands.h"

namespace {
// How long the unit takes to answer or to act on a command.
constexpr int kVersionPauseMs = 100;
constexpr int kReplyPauseMs = 500;
constexpr int kStopStreamsPauseMs = 1000;
constexpr int kResetPauseMs = 500;
constexpr int kStopBeforeStatusMs = 500;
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
    for (;;) {
        const EAttempt attempt = ConnectOnce(bWaitCursorShown);
        const bool bFailed = attempt == EAttempt::StatusInvalid || attempt == EAttempt::LineLost;
        if (!bFailed || !WantsAnotherAttempt()) {
            break;
        }
    }
    if (bWaitCursorShown) {
        m_hooks.showWaitCursor(false);
    }
}

void CLinkSequences::Disconnect()
{
    if (m_parts.port.IsOpen()) {
        StopStreams(kStopStreamsPauseMs);
        m_parts.port.Close();
    }
    m_hooks.setDocumentTitle(kNoPortTitle);
}

void CLinkSequences::ChangeSettings()
{
    if (!m_parts.port.IsOpen()) {
        return;
    }
    if (m_parts.channel1.IsAcquiring() || m_parts.channel2.IsAcquiring()) {
        m_prompt.Message(kStopAcquisitionFirstText);
        return;
    }
    CStreamBracket streams(m_parts.port, m_pause,
                           {m_parts.channel1.m_nChannel, m_parts.channel2.m_nChannel},
                           {.nAfterStopsMs = kStopBeforeStatusMs});
    CLinkState& state = m_parts.state;
    const SStatusChoice choice = m_hooks.runStatus(state.m_bSynchronous.load());
    state.m_bSynchronous = choice.bSynchronous;
    streams.RestartOnly(MarkStreams({choice.bChannel1Checked, choice.bChannel2Checked}));
}

void CLinkSequences::ResetDevice()
{
    if (!m_parts.port.IsOpen() || !m_prompt.Question(kResetQuestion)) {
        return;
    }
    Send(UnitCommands::kReset, kResetPauseMs);
    m_parts.port.Close();
    m_pause.Pause(kResetPauseMs);
    Connect();
}

void CLinkSequences::AboutDevice()
{
    m_prompt.Message(m_parts.port.IsOpen() ? m_parts.state.m_strVersion : kNoVersionText);
}

CLinkSequences::EAttempt CLinkSequences::ConnectOnce(bool& bWaitCursorShown)
{
    if (m_bEndedForGood) {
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
    const SStatusReplies statuses = ReadStatuses(EReplyWait::FixedPause);
    if (statuses.bLineLost) {
        LetGoOfTheLostLine();
        return EAttempt::LineLost;
    }
    if (!statuses.bRead[1]) {
        LetGoAfterBadStatus();
        return EAttempt::StatusInvalid;
    }
    if (!ReadHeadsOrLoseTheLine()) {
        LetGoOfTheLostLine();
        return EAttempt::LineLost;
    }
    const std::array<CDetectorChannel*, 2> channels = Channels();
    for (std::size_t i = 0; i < channels.size(); ++i) {
        if (!statuses.bRead[i]) {
            SendSettingsTheUnitLacks(*channels[i]);
        }
    }
    StartStreaming();
    return EAttempt::Connected;
}

std::string CLinkSequences::OpenPort()
{
    CUnitPort& port = m_parts.port;
    if (!m_strCommandLinePort.empty()) {
        if (!port.OpenNamed(m_strCommandLinePort)) {
            m_prompt.Message(port.ErrorText());
            port.Close();
        }
        return m_strCommandLinePort;
    }
    return m_hooks.runPortDialog() ? port.PortName() : kNoPortTitle;
}

CLinkSequences::SStatusReplies CLinkSequences::ReadStatuses(EReplyWait wait)
{
    SStatusReplies replies;
    const std::array<CDetectorChannel*, 2> channels = Channels();
    for (std::size_t i = 0; i < channels.size(); ++i) {
        CDetectorChannel& channel = *channels[i];
        const CChannelSetup before = CChannelSetup::Of(channel);
        Ask(UnitCommands::ReadStatus(channel.m_nChannel), CRecordReply::kStatusLength, wait);
        replies.bRead[i] = m_replies.ReadStatus(channel);
        if (replies.bRead[i]) {
            continue;
        }
        // A reply marked invalid has set its fields all the same.
        before.RestoreUnitSettingsTo(channel);
        if (m_parts.port.HasHungUp()) {
            replies.bLineLost = true;
            break;
        }
    }
    // Whether the unit counts as answering at all: input 2's reply decides, as it always has.
    m_parts.state.m_bStatusValid = replies.bRead[1] && !replies.bLineLost ? 1 : 0;
    return replies;
}

CLinkSequences::EReply CLinkSequences::ReadHead(CDetectorChannel& channel, EReplyWait wait)
{
    Ask(UnitCommands::ReadConnector(channel.m_nChannel), CRecordReply::kConnectorLength, wait);
    if (m_replies.ReadConnector(channel)) {
        channel.IdentifyDetector();
        return EReply::Read;
    }
    // The head record kept from before was identified already; doing it again would move
    // its scale rows a second time.
    return m_parts.port.HasHungUp() ? EReply::LineLost : EReply::Unread;
}

bool CLinkSequences::ReadHeadsOrLoseTheLine()
{
    for (CDetectorChannel* pChannel : Channels()) {
        const EReply head = ReadHead(*pChannel, EReplyWait::FixedPause);
        if (head == EReply::LineLost) {
            return false;
        }
        if (head == EReply::Unread) {
            m_prompt.Message(kConnectorErrorText);
        }
    }
    return true;
}

void CLinkSequences::SendSettingsTheUnitLacks(CDetectorChannel& channel)
{
    if (!channel.IsActive()) {
        return;  // no head, no settings that matter
    }
    m_prompt.Message(PromptText(kChannelStatusErrorText, channel.m_nChannel));
    SendSettings(channel);
}

// The program converts with its own settings: the unit is given them, within what the head
// offers, so that it measures with the same ones.
void CLinkSequences::SendSettings(CDetectorChannel& channel)
{
    CHeadSettingsFit::Apply(channel);
    CChannelCommands(channel, m_parts.port, m_pause).SendParameters();
}

void CLinkSequences::StartStreaming()
{
    CLinkState& state = m_parts.state;
    const SStatusChoice choice = m_hooks.runStatusAfterConnect(state.m_bSynchronous.load());
    state.m_bSynchronous = choice.bSynchronous;
    StartReader();
    StartStreams({choice.bChannel1Checked, choice.bChannel2Checked});
}

void CLinkSequences::StartReader()
{
    m_replies.DiscardLeftovers();
    m_hooks.startReader();
    m_parts.state.m_dwConnectTime = m_clock.TickCount();
}

std::vector<int> CLinkSequences::MarkStreams(std::array<bool, 2> bChecked)
{
    std::vector<int> started;
    const std::array<CDetectorChannel*, 2> channels = Channels();
    for (std::size_t i = 0; i < channels.size(); ++i) {
        const bool bStart = channels[i]->IsActive() && bChecked[i];
        m_parts.state.m_bStreamStarted[i] = bStart ? 1 : 0;
        if (bStart) {
            started.push_back(channels[i]->m_nChannel);
        }
    }
    return started;
}

void CLinkSequences::StartStreams(std::array<bool, 2> bChecked)
{
    for (int nChannel : MarkStreams(bChecked)) {
        // A recording that runs on (through a reset, or a close and open) keeps counting its
        // time from its start.
        Channels()[nChannel - 1]->PrepareAcquisitionForStream();
        Write(UnitCommands::StartStream(nChannel));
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
    const std::array<CDetectorChannel*, 2> channels = Channels();
    SReconnect result;
    std::array<bool, 2> bSameHead{};
    for (std::size_t i = 0; i < channels.size(); ++i) {
        const bool bHeadRead = heads[i] == EReply::Read;
        bSameHead[i] = bHeadRead && setups[i].IsSameHead(*channels[i]);
        result.channels[i] =
            GiveBackSetup(*channels[i], setups[i], bSameHead[i], statuses.bRead[i]);
        result.channels[i].bHeadUnread = !bHeadRead;
        if (IsLookCalledOff()) {
            return {};
        }
    }
    for (std::size_t i = 0; i < channels.size(); ++i) {
        result.channels[i].recording =
            ResumeRecording(*channels[i], result.channels[i], bSameHead[i]);
    }
    m_keptSetups.reset();
    RememberWhereTheUnitIs();
    StartReader();
    const std::array<int, 2>& bStarted = m_parts.state.m_bStreamStarted;
    StartStreams({bStarted[0] != 0, bStarted[1] != 0});
    result.bConnected = true;
    return result;
}

bool CLinkSequences::AskTheReturnedUnit(SStatusReplies& statuses, std::array<EReply, 2>& heads)
{
    QuietTheUnit();
    Send(UnitCommands::kVersion, kVersionPauseMs);
    m_parts.state.m_strVersion = m_replies.ReadVersion();
    if (IsLookCalledOff()) {
        return false;
    }
    // As on a first connection: without input 2's status the unit is not back yet, and the
    // next look tries it again; a head record that does not come is no reason to wait.
    statuses = ReadStatuses(EReplyWait::UntilComplete);
    if (IsLookCalledOff()) {
        return false;
    }
    if (statuses.bLineLost || !statuses.bRead[1]) {
        GiveUpTheLook(statuses.bLineLost);
        return false;
    }
    const std::array<CDetectorChannel*, 2> channels = Channels();
    for (std::size_t i = 0; i < channels.size(); ++i) {
        heads[i] = ReadHead(*channels[i], EReplyWait::UntilComplete);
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

// A unit that kept its power kept its settings; one that was power-cycled, or whose settings
// did not come back, is given what the channel had, which takes the unit a while.
CLinkSequences::SChannelReturn CLinkSequences::GiveBackSetup(CDetectorChannel& channel,
                                                             const CChannelSetup& setup,
                                                             bool bSameHead, bool bStatusRead)
{
    bool bUnitHasThem = bStatusRead;
    if (bSameHead) {
        bUnitHasThem = bStatusRead && setup.HasUnitSettingsOf(channel);
        setup.RestoreTo(channel);
    }
    if (!bUnitHasThem) {
        SendSettings(channel);
    }
    SChannelReturn found;
    found.bSettingsSent = !bStatusRead && channel.IsActive();
    return found;
}

// A unit that only lost its cable for a moment is still streaming: it is stopped, and what it
// sent meanwhile thrown away until the line stays quiet, or its samples would be read as its
// replies.
void CLinkSequences::QuietTheUnit()
{
    constexpr int kMaxWaits = 5;
    StopStreams(0);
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
    ++m_nCallOffs;
    m_keptSetups.reset();
    for (CDetectorChannel* pChannel : Channels()) {
        if (pChannel->m_bSuspended != 0) {
            pChannel->StopAcquisition();
        }
    }
}

bool CLinkSequences::IsLookCalledOff() const
{
    return m_nCallOffs != m_nCallOffsAtLook || !m_parts.port.IsOpen();
}

CLinkSequences::ERecording CLinkSequences::ResumeRecording(CDetectorChannel& channel,
                                                           const SChannelReturn& found,
                                                           bool bSameHead)
{
    if (channel.m_bSuspended == 0) {
        return ERecording::NotSuspended;
    }
    // Values of another head, or of one that may be another, do not belong in the file of
    // this one.
    if (found.bHeadUnread || !bSameHead) {
        channel.StopAcquisition();
        return found.bHeadUnread ? ERecording::HeadUnknown : ERecording::OtherHead;
    }
    return channel.ResumeAcquisition() ? ERecording::Resumed : ERecording::FileUnavailable;
}

void CLinkSequences::GiveUpTheLook(bool bLineLost)
{
    // Nothing reaches a unit that is gone again; one that answered in part is stopped.
    if (!bLineLost) {
        StopStreams(kStopStreamsPauseMs);
    }
    if (!IsLookCalledOff()) {
        m_parts.port.Close();
    }
}

void CLinkSequences::LetGoAfterBadStatus()
{
    m_prompt.Message(kStatusErrorText);
    StopStreams(kStopStreamsPauseMs);
    m_parts.port.Close();
}

// A unit whose line goes while it is being connected to is told of once, by the line's name:
// every reply after that would fail as well, each for a reason that is not the real one.
void CLinkSequences::LetGoOfTheLostLine()
{
    m_prompt.Message(PromptText(kLineLostText, m_parts.port.PortName().c_str()));
    m_parts.port.Close();
}

void CLinkSequences::StopStreams(int nPauseMs)
{
    CStreamBracket::Stop(m_parts.port, m_pause,
                         {m_parts.channel1.m_nChannel, m_parts.channel2.m_nChannel},
                         {.nAfterStopsMs = nPauseMs});
}

// A port let go meanwhile (the search called off during a pause) is not written to.
void CLinkSequences::Write(const std::string& command)
{
    if (m_parts.port.IsOpen()) {
        m_parts.port.WriteCommand(command);
    }
}

void CLinkSequences::Send(const std::string& command, int nPauseMs)
{
    Write(command);
    m_pause.Pause(nPauseMs);
}

void CLinkSequences::Ask(const std::string& command, size_t nReplyLength, EReplyWait wait)
{
    // What is left of an earlier reply that came short or late is no part of this one.
    m_replies.DiscardLeftovers();
    if (wait == EReplyWait::FixedPause) {
        Send(command, kReplyPauseMs);
        return;
    }
    Write(command);
    int nWaitedMs = 0;
    while (nWaitedMs < kReplyPauseMs && m_parts.port.QueuedBytes() < nReplyLength) {
        m_pause.Pause(kReplyPollMs);
        nWaitedMs += kReplyPollMs;
    }
}

std::array<CDetectorChannel*, 2> CLinkSequences::Channels() const
{
    return {&m_parts.channel1, &m_parts.channel2};
}

bool CLinkSequences::WantsAnotherAttempt()
{
    if (m_bEndedForGood) {
        return false;
    }
    // With the port dialog the next attempt starts with the dialog, which the user can
    // cancel; the command-line port has no dialog, so ask, or, with nobody to ask, try
    // again after a pause.
    if (m_strCommandLinePort.empty()) {
        return true;
    }
    if (!m_bUnattended) {
        return m_prompt.Question(RetryQuestion());
    }
    m_prompt.Notice(RetryNotice());
    m_pause.Pause(kRetryPauseMs);
    return !m_bEndedForGood;
}

std::string CLinkSequences::RetryQuestion() const
{
    return "Try to connect to " + m_strCommandLinePort + " again?";
}

std::string CLinkSequences::RetryNotice() const
{
    return "Trying to connect to " + m_strCommandLinePort + " again.";
}
