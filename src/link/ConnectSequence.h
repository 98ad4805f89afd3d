#pragma once

#include <array>
#include <string>

#include "common/Clock.h"
#include "common/Prompt.h"
#include "link/ChannelSetup.h"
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
    // A channel whose settings the unit did not give back (%d: the channel; %s: the range its
    // settings were fitted to, CHeadSettingsFit::RangeText).
    static constexpr const char* kChannelStatusErrorText =
        "Error : Reading Status of channel %d\r\nThe program's settings for this channel "
        "were sent to the unit, on the %s range.";
    // The line went while connecting (%s: the port).
    static constexpr const char* kLineLostText = "Error : The connection to %s was lost.";

    CConnectSequence(const SLinkParts& parts, CPrompt& prompt, const SLinkFrameHooks& hooks,
                     const CClock& clock, SUnitTalk talk, CConnectRetry& retry);

    void Connect();

private:
    // NoPort: none chosen, or the program ends; PortUnopened: the command-line port did not
    // open.
    enum class EAttempt { NoPort, PortUnopened, Connected, StatusInvalid, LineLost };

    EAttempt ConnectOnce(bool& bWaitCursorShown);
    // Opens the port for one attempt; the document title it leads to.
    std::string OpenPort();
    // The heads of a first connection: each one not read is reported and keeps its record.
    // A recording that runs on the same head keeps its rates, period and duration: its file
    // goes on as it began.
    bool ReadHeadsOrLoseTheLine();
    // A channel in use whose settings the unit did not give back: told once, then sent.
    void SendSettingsTheUnitLacks(CDetectorChannel& channel);
    void StartStreaming();
    void LetGoAfterBadStatus();
    void LetGoOfTheLostLine();

    // Each channel's setup as the Connect command found it, before any attempt identified a
    // head and chose the acquisition defaults of its type.
    std::array<CChannelSetup, 2> m_setupsBefore;
    SLinkParts m_parts;
    CPrompt& m_prompt;
    const SLinkFrameHooks& m_hooks;
    const CClock& m_clock;
    SUnitTalk m_talk;
    CConnectRetry& m_retry;
};
