#include "link/UnitSearch.h"

#include <array>
#include <cstdio>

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
    TellOfRecording(1, result.recordings[0]);
    TellOfRecording(2, result.recordings[1]);
    return true;
}

void CUnitSearch::TellOfRecording(int nChannel, CLinkSequences::ERecording recording)
{
    using ERecording = CLinkSequences::ERecording;
    const char* pszFormat = recording == ERecording::OtherHead         ? kOtherHeadText
                            : recording == ERecording::FileUnavailable ? kResumeFailedText
                                                                       : nullptr;
    if (pszFormat == nullptr) {
        return;
    }
    std::array<char, 512> text{};
    std::snprintf(text.data(), text.size(), pszFormat, nChannel);
    m_prompt.notice(text.data());
}
