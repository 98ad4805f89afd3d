/*
 * Carries out a session's end through its shared parts. The prompt is silenced and the link ended,
 * the unit is let go directly or on a close worker, then the recordings end and the pauses stop
 * waiting.
 */
#include "session/SessionEnd.h"

#include "common/Pause.h"
#include "link/CloseWorker.h"
#include "link/LinkSequences.h"
#include "link/LinkState.h"
#include "link/SerialUnitPort.h"
#include "session/LostUnitHandling.h"
#include "session/SessionPause.h"
#include "session/SessionPrompt.h"

bool CSessionEnd::HasEnded() const
{
    return m_parts.prompt.HasSessionEnded();
}

void CSessionEnd::StartNothingMore()
{
    m_parts.prompt.EndSession();
    m_parts.link.EndForGood();
}

void CSessionEnd::LetGoAndFinish()
{
    // Disconnect calls off any search before the link closes.
    m_parts.lostUnit.Disconnect();
    Finish();
}

void CSessionEnd::LetGoOnCloseWorker()
{
    // The worker outlives its caller if the unit does not let go in time.
    CCloseWorker worker(m_parts.port, CSleepPause::Instance());
    worker.Start(m_parts.state.m_bClosing);
    worker.WaitForCompletion();
}

void CSessionEnd::Finish()
{
    m_parts.lostUnit.EndRecordings();
    m_parts.pause.EndSession();
}
