/*
 * Runs the search for a lost unit through CReconnectWatch, which calls TryAt for each path it
 * tries. TryAt reconnects through CLinkSequences. On success it counts the reconnection and posts
 * notices for each channel. Begin and CallOff each pair a watch call with a link call.
 */
#include "link/UnitSearch.h"

#include "link/PromptText.h"

CUnitSearch::CUnitSearch(CLinkSequences& link, const CLinkState& state, CPrompt& prompt,
                         const CClock& clock)
    : m_link(link),
      m_state(state),
      m_prompt(prompt),
      m_watch(clock, [this](const std::string& strPath) { return TryAt(strPath); })
{
}

void CUnitSearch::Begin()
{
    m_link.KeepSetupsWhileAway();
    // The paths come from the port path and stable link held in the link state when Begin runs.
    m_watch.Begin(CReconnectWatch::PathsToTry(m_state.m_strPortPath, m_state.m_strStableLink));
}

void CUnitSearch::CallOff()
{
    m_watch.Stop();
    m_link.StopWaitingForTheUnit();
}

bool CUnitSearch::TryAt(const std::string& strPath)
{
    const CLinkSequences::SReconnect result = m_link.Reconnect(strPath);
    if (!result.bConnected) {
        return false;
    }
    ++m_nReconnections;
    // Channels 1 and 2 take entries 0 and 1 of the result.
    TellOfChannel(1, result.channels[0]);
    TellOfChannel(2, result.channels[1]);
    return true;
}

void CUnitSearch::TellOfChannel(int nChannel, const CLinkSequences::SChannelReturn& found)
{
    if (const char* pszFormat = RecordingText(found)) {
        m_prompt.ErrorNotice(PromptText(pszFormat, nChannel));
    }
    // This notice is separate from the recording notice, so one channel can give two of them.
    if (found.bSettingsSent) {
        m_prompt.ErrorNotice(PromptText(CLinkSequences::kChannelStatusErrorText, nChannel,
                                   found.strSentRange.c_str()));
    }
}

const char* CUnitSearch::RecordingText(const CLinkSequences::SChannelReturn& found)
{
    using ERecording = CLinkSequences::ERecording;
    switch (found.recording) {
        case ERecording::OtherHead:
            return kOtherHeadText;
        case ERecording::HeadUnknown:
            return kHeadUnreadRecordingText;
        case ERecording::FileUnavailable:
            return kResumeFailedText;
        default:
            // A recording outcome listed above takes the place of the head-unread text. Any other
            // outcome gives that text only when the connector was unread.
            return found.bHeadUnread ? kHeadUnreadText : nullptr;
    }
}
