#pragma once

#include <string>

#include "common/Clock.h"
#include "common/Prompt.h"
#include "link/ConnectRetry.h"
#include "link/LinkFrameHooks.h"
#include "link/LinkParts.h"
#include "link/UnitTalk.h"

// The Connect command: opens the port (the command-line one, or the user's choice),
// identifies both heads, runs the Status dialog once and starts the streams, attempt after
// attempt while the unit does not answer and another one is wanted.
class CConnectSequence {
public:
    static constexpr const char* kNoPortTitle = "No Comm";
    static constexpr const char* kStatusErrorText = "Error : Reading Status\r\n";
    static constexpr const char* kConnectorErrorText = "Error : Reading Connector";
    // A channel whose settings the unit did not give back (%d: the channel).
    static constexpr const char* kChannelStatusErrorText =
        "Error : Reading Status of channel %d\r\nThe program's settings for this channel "
        "were sent to the unit.";
    // The line went while connecting (%s: the port).
    static constexpr const char* kLineLostText = "Error : The connection to %s was lost.";

    CConnectSequence(const SLinkParts& parts, CPrompt& prompt, const SLinkFrameHooks& hooks,
                     const CClock& clock, SUnitTalk talk, CConnectRetry& retry);

    void Connect();

private:
    enum class EAttempt { NoPort, Connected, StatusInvalid, LineLost };

    EAttempt ConnectOnce(bool& bWaitCursorShown);
    // Opens the port for one attempt; the document title it leads to.
    std::string OpenPort();
    // The heads of a first connection: each one not read is reported and keeps its record.
    bool ReadHeadsOrLoseTheLine();
    // A channel in use whose settings the unit did not give back: told once, then sent.
    void SendSettingsTheUnitLacks(CDetectorChannel& channel);
    void StartStreaming();
    void LetGoAfterBadStatus();
    void LetGoOfTheLostLine();

    SLinkParts m_parts;
    CPrompt& m_prompt;
    const SLinkFrameHooks& m_hooks;
    const CClock& m_clock;
    SUnitTalk m_talk;
    CConnectRetry& m_retry;
};
