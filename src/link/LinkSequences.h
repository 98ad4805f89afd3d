#pragma once

#include <string>

#include "common/Clock.h"
#include "common/Pause.h"
#include "common/Prompt.h"
#include "link/ConnectRetry.h"
#include "link/ConnectSequence.h"
#include "link/LinkFrameHooks.h"
#include "link/LinkParts.h"
#include "link/ReconnectSequence.h"
#include "link/StatusCommand.h"
#include "link/StreamStarter.h"
#include "link/UnitExchange.h"
#include "link/UnitStatusReader.h"

// The sequences behind the Communication commands of the main window: connect (with the
// identification of both heads), disconnect, reset and the unit's version, the Status command
// and the connection again to a unit that was lost. They block the calling thread for the
// unit's fixed pauses and reach the user and the window only through the prompt, the pause
// and the hooks, so they run without a window in tests.
class CLinkSequences {
public:
    using SStatusChoice = ::SStatusChoice;
    using SFrameHooks = SLinkFrameHooks;
    using SLinkParts = ::SLinkParts;
    using ERecording = CReconnectSequence::ERecording;
    using SChannelReturn = CReconnectSequence::SChannelReturn;
    using SReconnect = CReconnectSequence::SReconnect;

    static constexpr const char* kNoPortTitle = CConnectSequence::kNoPortTitle;
    static constexpr const char* kStatusErrorText = CConnectSequence::kStatusErrorText;
    static constexpr const char* kConnectorErrorText = CConnectSequence::kConnectorErrorText;
    static constexpr const char* kChannelStatusErrorText =
        CConnectSequence::kChannelStatusErrorText;
    static constexpr const char* kLineLostText = CConnectSequence::kLineLostText;
    static constexpr const char* kResetQuestion =
        "You are currently connected.\r\nAre you sure you want to reset now?";
    static constexpr const char* kNoVersionText = "N/A";
    static constexpr const char* kStopAcquisitionFirstText =
        CStatusCommand::kStopAcquisitionFirstText;

    // strCommandLinePort: the port named on the command line, empty when there is none.
    CLinkSequences(SLinkParts parts, CPrompt& prompt, CPause& pause, SFrameHooks hooks,
                   std::string strCommandLinePort, const CClock& clock = CSteadyClock::Instance());

    // Opens the port (the command-line one, or the user's choice), identifies both heads,
    // runs the Status dialog once and starts the streams. A unit whose status cannot be read
    // (input 2's reply decides), or whose line goes meanwhile, is let go and tried again until
    // the user gives up. A channel whose own status reply could not be read is told of and
    // gets the program's settings sent; one whose head record could not be read keeps its own.
    void Connect() { m_connect.Connect(); }
    // Connects again after the unit was lost, asking nothing and showing nothing: the port at
    // the path, given up quietly when it does not open or the unit's status does not come
    // back as a first connection needs it; then the heads identified, the setup each channel
    // had sent back to the unit when it holds the same head (or when the unit did not give
    // its settings back), suspended recordings resumed (or, on another head or one that could
    // not be identified, ended), and the streams started again that were running. A search
    // called off during one of the look's pauses ends the look there, the port left as the
    // caller left it.
    SReconnect Reconnect(const std::string& strPortPath)
    {
        return m_reconnect.Reconnect(strPortPath);
    }
    // The unit has gone and will be looked for: keeps each channel's setup as it is now for
    // Reconnect (attempts that fail half-way must not change it) and suspends the recordings.
    void KeepSetupsWhileAway() { m_reconnect.KeepSetupsWhileAway(); }
    // No more looking: the suspended recordings end, with everything written so far, and a
    // look under way stops at its next step.
    void StopWaitingForTheUnit() { m_reconnect.StopWaitingForTheUnit(); }
    void Disconnect();
    // The Status command while connected: the unit takes new settings only with its streams
    // stopped, so they stop while the dialog runs, and those it leaves checked start again.
    // Refused while a recording runs, whose file would mix two sets of settings.
    void ChangeSettings() { m_statusCommand.Run(); }
    void ResetDevice();
    void AboutDevice();
    // The program is ending: no attempt to connect starts any more, so a sequence the end
    // interrupted in one of its pauses does not open the port again or try once more.
    void EndForGood() { m_retry.EndForGood(); }
    // Nobody may be there to answer: an attempt that fails is followed by the next one after
    // a pause, without asking.
    void SetUnattended(bool bUnattended) { m_retry.SetUnattended(bUnattended); }

private:
    SLinkParts m_parts;
    CPrompt& m_prompt;
    CPause& m_pause;
    const SFrameHooks m_hooks;
    CUnitExchange m_exchange;
    CUnitStatusReader m_statusReader;
    CStreamStarter m_streamStarter;
    CConnectRetry m_retry;
    CConnectSequence m_connect;
    CReconnectSequence m_reconnect;
    CStatusCommand m_statusCommand;
};
