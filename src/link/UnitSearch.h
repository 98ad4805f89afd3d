#pragma once

#include <string>

#include "common/Clock.h"
#include "common/Prompt.h"
#include "link/LinkSequences.h"
#include "link/LinkState.h"
#include "link/ReconnectWatch.h"

// What the program does while a lost unit is away: it keeps the channels as they were,
// looks for the unit once a second where it was found before, and once the unit is back
// tells the user of any recording that could not go on, by a notice, since nobody may be
// there to answer a message box.
class CUnitSearch {
public:
    static constexpr const char* kOtherHeadText =
        "Another head is plugged into channel %d than the one it was recording.\r\nIts "
        "recording was not resumed; its file holds what was recorded until the unit was lost.";
    static constexpr const char* kResumeFailedText =
        "The recording on channel %d could not go on: its file cannot be opened again.\r\nThe "
        "file holds what was recorded until the unit was lost.";
    static constexpr const char* kHeadUnreadText =
        "Error : Reading Connector of channel %d\r\nThe channel keeps the head it had before "
        "the unit was lost.";
    static constexpr const char* kHeadUnreadRecordingText =
        "Error : Reading Connector of channel %d\r\nIts recording was not resumed; its file "
        "holds what was recorded until the unit was lost.";

    CUnitSearch(CLinkSequences& link, const CLinkState& state, CPrompt& prompt,
                const CClock& clock);

    // The unit has just been lost: the search begins, the first look a second from now.
    void Begin();
    // Called often (the window's status tick); true when this call found the unit again.
    bool Poll() { return m_watch.Poll(); }
    // No more looking: the recordings that waited for the unit end.
    void CallOff();
    bool IsSearching() const { return m_watch.IsSearching(); }
    int Looks() const { return m_watch.Looks(); }
    // Times the unit was found again since the program started.
    int Reconnections() const { return m_nReconnections; }

private:
    bool TryAt(const std::string& strPath);
    // One notice for each thing that went wrong with the channel.
    void TellOfChannel(int nChannel, const CLinkSequences::SChannelReturn& found);
    static const char* RecordingText(const CLinkSequences::SChannelReturn& found);

    CLinkSequences& m_link;
    const CLinkState& m_state;
    CPrompt& m_prompt;
    CReconnectWatch m_watch;
    int m_nReconnections = 0;
};
