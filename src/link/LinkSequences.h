#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "channel/DetectorChannel.h"
#include "common/Clock.h"
#include "common/Pause.h"
#include "common/Prompt.h"
#include "link/ChannelSetup.h"
#include "link/LinkState.h"
#include "link/UnitPort.h"
#include "link/UnitReplies.h"

// The sequences behind the Communication commands of the main window: connect (with the
// identification of both heads), disconnect, reset and the unit's version. They block the
// calling thread for the unit's fixed pauses and reach the user and the window only through
// the prompt, the pause and the hooks below, so they run without a window in tests.
class CLinkSequences {
public:
    // What the after-connect run of the Status dialog hands back.
    struct SStatusChoice {
        int bSynchronous = 0;
        bool bChannel1Checked = false;
        bool bChannel2Checked = false;
    };

    // What the main window does for the sequences; every hook must be set.
    struct SFrameHooks {
        // "Select Com Port": lets the user choose and open a port; true when it is open after.
        std::function<bool()> runPortDialog;
        // The Status dialog's after-connect run, given the synchronous flag.
        std::function<SStatusChoice(int bSynchronous)> runStatusAfterConnect;
        // The Status command's run of the dialog, given the synchronous flag.
        std::function<SStatusChoice(int bSynchronous)> runStatus;
        std::function<void(const std::string&)> setDocumentTitle;
        std::function<void(bool bShow)> showWaitCursor;
        // Empties the trigger panes of the status bar.
        std::function<void()> clearTriggerPanes;
        // Starts the reader thread on the open port.
        std::function<void()> startReader;
    };

    struct SLinkParts {
        CUnitPort& port;
        CDetectorChannel& channel1;
        CDetectorChannel& channel2;
        CLinkState& state;
    };

    static constexpr const char* kNoPortTitle = "No Comm";
    static constexpr const char* kStatusErrorText = "Error : Reading Status\r\n";
    static constexpr const char* kConnectorErrorText = "Error : Reading Connector";
    // A channel whose settings the unit did not give back (%d: the channel).
    static constexpr const char* kChannelStatusErrorText =
        "Error : Reading Status of channel %d\r\nThe program's settings for this channel "
        "were sent to the unit.";
    // The line went while connecting (%s: the port).
    static constexpr const char* kLineLostText = "Error : The connection to %s was lost.";
    static constexpr const char* kResetQuestion =
        "You are currently connected.\r\nAre you sure you want to reset now?";
    static constexpr const char* kNoVersionText = "N/A";
    static constexpr const char* kStopAcquisitionFirstText =
        "Must stop acquisition\r\nbefore any modification.";

    // What became of a channel's recording when the unit came back.
    enum class ERecording { NotSuspended, Resumed, OtherHead, HeadUnknown, FileUnavailable };
    // What a channel found when the unit came back.
    struct SChannelReturn {
        ERecording recording = ERecording::NotSuspended;
        // Its head record could not be read: it keeps the one it had.
        bool bHeadUnread = false;
        // In use, and its status could not be read: the program's settings were sent instead.
        bool bSettingsSent = false;
    };
    struct SReconnect {
        bool bConnected = false;
        std::array<SChannelReturn, 2> channels{};  // channels 1 and 2
    };

    // strCommandLinePort: the port named on the command line, empty when there is none.
    CLinkSequences(SLinkParts parts, CPrompt& prompt, CPause& pause, SFrameHooks hooks,
                   std::string strCommandLinePort, const CClock& clock = CSteadyClock::Instance());

    // Opens the port (the command-line one, or the user's choice), identifies both heads,
    // runs the Status dialog once and starts the streams. A unit whose status cannot be read
    // (input 2's reply decides), or whose line goes meanwhile, is let go and tried again until
    // the user gives up. A channel whose own status reply could not be read is told of and
    // gets the program's settings sent; one whose head record could not be read keeps its own.
    void Connect();
    // Connects again after the unit was lost, asking nothing and showing nothing: the port at
    // the path, given up quietly when it does not open or the unit's status does not come
    // back as a first connection needs it; then the heads identified, the setup each channel
    // had sent back to the unit when it holds the same head (or when the unit did not give
    // its settings back), suspended recordings resumed (or, on another head or one that could
    // not be identified, ended), and the streams started again that were running. A search
    // called off during one of the look's pauses ends the look there, the port left as the
    // caller left it.
    SReconnect Reconnect(const std::string& strPortPath);
    // The unit has gone and will be looked for: keeps each channel's setup as it is now for
    // Reconnect (attempts that fail half-way must not change it) and suspends the recordings.
    void KeepSetupsWhileAway();
    // No more looking: the suspended recordings end, with everything written so far, and a
    // look under way stops at its next step.
    void StopWaitingForTheUnit();
    void Disconnect();
    // The Status command while connected: the unit takes new settings only with its streams
    // stopped, so they stop while the dialog runs, and those it leaves checked start again.
    // Refused while a recording runs, whose file would mix two sets of settings.
    void ChangeSettings();
    void ResetDevice();
    void AboutDevice();
    // The program is ending: no attempt to connect starts any more, so a sequence the end
    // interrupted in one of its pauses does not open the port again or try once more.
    void EndForGood() { m_bEndedForGood = true; }
    // Nobody may be there to answer: an attempt that fails is followed by the next one after
    // a pause, without asking.
    void SetUnattended(bool bUnattended) { m_bUnattended = bUnattended; }

private:
    enum class EAttempt { NoPort, Connected, StatusInvalid, LineLost };
    // How a reply is waited for: the connect sequence's fixed pause, or, while a lost unit is
    // looked for, until the whole reply is there (never longer than the pause), so that the
    // unit is back at work as soon as it has answered.
    enum class EReplyWait { FixedPause, UntilComplete };
    // What became of one reply.
    enum class EReply { Read, Unread, LineLost };
    // What the status replies of both inputs came to.
    struct SStatusReplies {
        std::array<bool, 2> bRead{};
        bool bLineLost = false;
    };

    EAttempt ConnectOnce(bool& bWaitCursorShown);
    // Opens the port for one attempt; the document title it leads to.
    std::string OpenPort();
    // Each channel's reply on its own; a channel whose reply is not read keeps what it had.
    SStatusReplies ReadStatuses(EReplyWait wait);
    // The head record, and the channel adapted to its head.
    EReply ReadHead(CDetectorChannel& channel, EReplyWait wait);
    // The heads of a first connection: each one not read is reported and keeps its record.
    bool ReadHeadsOrLoseTheLine();
    // A channel in use whose settings the unit did not give back: told once, then sent.
    void SendSettingsTheUnitLacks(CDetectorChannel& channel);
    void SendSettings(CDetectorChannel& channel);
    void StartStreaming();
    void StartReader();
    // Which streams run from now on: those of the channels in use that are checked. The
    // numbers of those channels.
    std::vector<int> MarkStreams(std::array<bool, 2> bChecked);
    void StartStreams(std::array<bool, 2> bChecked);
    void RememberWhereTheUnitIs();
    void QuietTheUnit();
    // One look at a returned unit, up to the heads; false when the look ends there.
    bool AskTheReturnedUnit(SStatusReplies& statuses, std::array<EReply, 2>& heads);
    SChannelReturn GiveBackSetup(CDetectorChannel& channel, const CChannelSetup& setup,
                                 bool bHeadRead, bool bStatusRead);
    ERecording ResumeRecording(CDetectorChannel& channel, const SChannelReturn& found,
                               bool bSameHead);
    // The search was called off while this look paused, or the port was let go meanwhile.
    bool IsLookCalledOff() const;
    // The unit answered only in part, or not at all any more: this look ends.
    void GiveUpTheLook(bool bLineLost);
    void LetGoAfterBadStatus();
    void LetGoOfTheLostLine();
    // Stops both streams for good, with the unit's time to stop after them.
    void StopStreams(int nPauseMs);
    void Write(const std::string& command);
    void Send(const std::string& command, int nPauseMs);
    void Ask(const std::string& command, size_t nReplyLength, EReplyWait wait);
    std::array<CDetectorChannel*, 2> Channels() const;
    bool WantsAnotherAttempt();
    std::string RetryQuestion() const;
    std::string RetryNotice() const;

    SLinkParts m_parts;
    CPrompt& m_prompt;
    CPause& m_pause;
    SFrameHooks m_hooks;
    const std::string m_strCommandLinePort;
    const CClock& m_clock;
    CUnitReplies m_replies;
    // Channels 1 and 2 as they were when the unit went away.
    std::optional<std::array<CChannelSetup, 2>> m_keptSetups;
    // Searches called off so far, and their number when the present look began.
    int m_nCallOffs = 0;
    int m_nCallOffsAtLook = 0;
    bool m_bEndedForGood = false;
    bool m_bUnattended = false;
};
