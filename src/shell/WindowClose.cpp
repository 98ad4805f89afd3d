#include "shell/WindowClose.h"

#include <QApplication>
#include <QDialog>

#include "link/SerialUnitPort.h"
#include "resources/Resource.h"
#include "session/LostUnitHandling.h"
#include "session/SessionEnd.h"
#include "session/SessionPrompt.h"
#include "shell/WaitCursor.h"

using namespace Resource;

void CWindowClose::EndWithoutUser()
{
    if (m_parts.sessionEnd.HasEnded()) {
        return;
    }
    m_parts.sessionEnd.StartNothingMore();
    CloseModalWindows();
    m_parts.sessionEnd.LetGoAndFinish();
}

// The window system's request to close is no user input: it can come in a pause of a
// sequence, which then ends with the session.
bool CWindowClose::CloseWindow()
{
    const bool bConnected = m_parts.port.IsOpen();
    const char* pszQuestion = m_parts.lostUnit.AreRecordingsWaiting()
                                  ? kEndWaitingRecordingsQuestion
                              : bConnected ? kCloseWhileConnectedQuestion
                                           : nullptr;
    if (!m_parts.sessionEnd.HasEnded() && pszQuestion != nullptr &&
        !m_parts.prompt.Question(pszQuestion)) {
        return false;
    }
    m_parts.sessionEnd.StartNothingMore();
    if (bConnected) {
        CWaitCursor::Show(true);
        m_parts.sessionEnd.LetGoOnCloseWorker();
        CWaitCursor::Show(false);
    }
    m_parts.sessionEnd.Finish();
    return true;
}

void CWindowClose::CloseModalWindows()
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
