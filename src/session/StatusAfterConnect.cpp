/*
 * Wraps the status step of a connection. It runs the given status function, then, when asked to
 * record, starts recording on each channel whose head was read. An ended session returns a choice
 * that starts nothing.
 */
#include "session/StatusAfterConnect.h"

#include "link/PromptText.h"
#include "session/AcquisitionCommands.h"
#include "session/SessionPrompt.h"

CLinkSequences::SStatusChoice CStatusAfterConnect::Run(int bSynchronous)
{
    // A session that has ended, before the status or while the dialog was open, starts no stream
    // and no recording.
    const CLinkSequences::SStatusChoice nothingStarted{bSynchronous};
    if (m_prompt.HasSessionEnded()) {
        return nothingStarted;
    }
    const CLinkSequences::SStatusChoice choice = m_runStatus(bSynchronous);
    if (m_prompt.HasSessionEnded()) {
        return nothingStarted;
    }
    // Skipped when any channel is already acquiring.
    if (m_bRecordAfterConnect && !m_acquisition.IsAnyAcquiring()) {
        StartRecordings();
    }
    return choice;
}

void CStatusAfterConnect::StartRecordings()
{
    const std::array<CDetectorChannel*, 2> channels = m_acquisition.Channels();
    for (std::size_t i = 0; i < channels.size(); ++i) {
        // A channel whose head was not read gets a warning naming its number instead.
        if (m_state.m_bHeadRead[i] != 0) {
            m_acquisition.ToggleChannel(*channels[i]);
        } else {
            m_prompt.Warning(PromptText(kHeadUnreadText, channels[i]->m_nChannel));
        }
    }
}
