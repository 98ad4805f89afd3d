#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "channel/Clock.h"
#include "channel/DetectorChannel.h"
#include "link/ChannelSetup.h"
#include "link/LinkState.h"
#include "link/Pause.h"
#include "link/Prompt.h"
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
    static constexpr const char* kResetQuestion =
        "You are currently connected.\r\nAre you sure you want to reset now?";
    static constexpr const char* kNoVersionText = "N/A";

    // What became of a channel's recording when the unit came back.
    enum class ERecording { NotSuspended, Resumed, OtherHead, FileUnavailable };
    struct SReconnect {
        bool bConnected = false;
        std::array<ERecording, 2> recordings{};  // channels 1 and 2
    };

    // strCommandLinePort: the port named on the command line, empty when there is none.
    CLinkSequences(SLinkParts parts, CPrompt& prompt, CPause& pause, SFrameHooks hooks,
                   std::string strCommandLinePort, const CClock& clock = CSteadyClock::Instance());

    // Opens the port (the command-line one, or the user's choice), identifies both heads,
    // runs the Status dialog once and starts the streams. A unit whose status cannot be read
    // is let go and tried again until the user gives up.
    void Connect();
    // Connects again after the unit was lost, asking nothing and showing nothing: the port at
    // the path, given up quietly when it does not open or the unit does not answer in full;
    // then the heads identified, the setup each channel had sent back to the unit when it
    // holds the same head, suspended recordings resumed (or, on another head, ended), and the
    // streams started again that were running.
    SReconnect Reconnect(const std::string& strPortPath);
    // The unit has gone and will be looked for: keeps each channel's setup as it is now for
    // Reconnect (attempts that fail half-way must not change it) and suspends the recordings.
    void KeepSetupsWhileAway();
    // No more looking: the suspended recordings end, with everything written so far.
    void StopWaitingForTheUnit();
    void Disconnect();
    void ResetDevice();
    void AboutDevice();
    // The program is ending: no attempt to connect starts any more, so a sequence the end
    // interrupted in one of its pauses does not open the port again or try once more.
    void CallOff() { m_bCalledOff = true; }
    // Nobody may be there to answer: an attempt that fails is followed by the next one after
    // a pause, without asking.
    void SetUnattended(bool bUnattended) { m_bUnattended = bUnattended; }

private:
    enum class EAttempt { NoPort, Connected, StatusInvalid };
    // How a reply is waited for: the connect sequence's fixed pause, or, while a lost unit is
    // looked for, until the whole reply is there (never longer than the pause), so that the
    // unit is back at work as soon as it has answered.
    enum class EReplyWait { FixedPause, UntilComplete };

    EAttempt ConnectOnce(bool& bWaitCursorShown);
    // Opens the port for one attempt; the document title it leads to.
    std::string OpenPort();
    bool ReadBothStatuses(EReplyWait wait = EReplyWait::FixedPause);
    void IdentifyHead(CDetectorChannel& channel);
    bool ReadBothConnectors();
    void StartStreaming();
    void StartReader();
    void StartStream(CDetectorChannel& channel, bool bChecked, bool bResetCounters = true);
    void RememberWhereTheUnitIs();
    void QuietTheUnit();
    ERecording ResumeRecording(CDetectorChannel& channel, bool bSameHead);
    void LetGoAfterBadStatus();
    void StopStreams();
    void Send(const std::string& command, int nPauseMs);
    void Ask(const std::string& command, size_t nReplyLength, EReplyWait wait);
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
    bool m_bCalledOff = false;
    bool m_bUnattended = false;
};
