#pragma once

#include <cstddef>
#include <string>

#include "common/Pause.h"
#include "link/LinkParts.h"
#include "link/UnitReplies.h"

// Talks to the unit for the link's sequences, before the reader thread runs: writes a command
// and gives the unit its time to act on it or to answer. Nothing is written to a port that is
// not open, or has been let go meanwhile (a search called off during a pause).
class CUnitExchange {
public:
    // How a reply is waited for: the connect sequence's fixed pause, or, while a lost unit is
    // looked for, until the whole reply is there (never longer than the pause), so that the
    // unit is back at work as soon as it has answered.
    enum class EReplyWait { FixedPause, UntilComplete };

    // How long the unit takes to answer "*VER" and to stop its streams for good.
    static constexpr int kVersionPauseMs = 100;
    static constexpr int kStopStreamsPauseMs = 1000;

    CUnitExchange(const SLinkParts& parts, CPause& pause);

    void Write(const std::string& command);
    // Writes the command and pauses for the unit to act on it.
    void Send(const std::string& command, int nPauseMs);
    // Writes the command once the leftovers of earlier replies are gone, and waits for the
    // reply of nReplyLength bytes.
    void Ask(const std::string& command, size_t nReplyLength, EReplyWait wait);
    // Stops both streams for good, with the unit's time to stop after them.
    void StopStreams(int nPauseMs);
    // The program converts with its own settings: the unit is given them, within what the
    // head offers, so that it measures with the same ones.
    void SendSettings(CDetectorChannel& channel);
    CUnitReplies& Replies() { return m_replies; }

private:
    SLinkParts m_parts;
    CPause& m_pause;
    CUnitReplies m_replies;
};
