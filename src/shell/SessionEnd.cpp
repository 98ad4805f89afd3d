#include "shell/SessionEnd.h"

#include <QApplication>
#include <QDialog>

#include "link/CloseWorker.h"
#include "link/LinkSequences.h"
#include "link/LinkState.h"
#include "link/SerialUnitPort.h"
#include "resources/Resource.h"
#include "shell/FramePause.h"
#include "shell/FramePrompt.h"
#include "shell/LostUnitHandling.h"
#include "shell/WaitCursor.h"

using namespace Resource;

bool CSessionEnd::HasEnded() const
{
    return m_parts.prompt.HasSessionEnded();
}

void CSessionEnd::EndWithoutUser()
{
    if (HasEnded()) {
        return;
    }
    StartNothingMore();
    CloseModalWindows();
    m_parts.lostUnit.Disconnect();
    Finish();
}

// The window system's request to close is no user input: it can come in a pause of a
// sequence, which then ends with the session.
bool CSessionEnd::CloseWindow()
{
    const bool bConnected = m_parts.port.IsOpen();
    const char* pszQuestion = m_parts.lostUnit.AreRecordingsWaiting()
                                  ? kEndWaitingRecordingsQuestion
                              : bConnected ? kCloseWhileConnectedQuestion
                                           : nullptr;
    if (!HasEnded() && pszQuestion != nullptr && !m_parts.prompt.Question(pszQuestion)) {
        return false;
    }
    StartNothingMore();
    if (bConnected) {
        CWaitCursor::Show(true);
        // The worker outlives this window if the unit does not let go in time.
        CCloseWorker worker(m_parts.port, CSleepPause::Instance());
        worker.Start(m_parts.state.m_bClosing);
        worker.WaitForCompletion();
        CWaitCursor::Show(false);
    }
    Finish();
    return true;
}

// Whatever the end interrupted (a connect sequence or a look for the unit in one of its
// pauses, a modal window's loop) unwinds once the end is over: it must neither ask anyone
// nor start anything.
void CSessionEnd::StartNothingMore()
{
    m_parts.prompt.EndSession();
    m_parts.link.EndForGood();
}

// The unit has been let go: the recordings end with every line in their files, and nothing
// waits for the unit any more.
void CSessionEnd::Finish()
{
    m_parts.lostUnit.EndRecordings();
    m_parts.pause.EndSession();
}

void CSessionEnd::CloseModalWindows()
{
    // Each as if cancelled: its loop returns, and what opened it sees a cancel.
    while (QWidget* pModal = QApplication::activeModalWidget()) {
        if (auto* pDialog = qobject_cast<QDialog*>(pModal)) {
            pDialog->reject();
        } else {
            pModal->close();
        }
        if (QApplication::activeModalWidget() == pModal) {
            break;  // it refused to close
        }
    }
}
