/*
 * Runs the program's dialogs modally over the parent set by SetParent. SetParent must come before
 * RunStatus, because it creates the one Status dialog that every run reuses.
 */
#include "shell/ModalFrameDialogs.h"

#include "dialogs/SyncrhonousDlg.h"
#include "link/gui/ComAccessDlg.h"
#include "shell/AboutDlg.h"

void CModalFrameDialogs::SetParent(QWidget* pParent)
{
    m_pParent = pParent;
    m_pStatusDlg = new CStatusDlg(m_channel1, m_channel2, m_services, pParent);
}

bool CModalFrameDialogs::RunPortDialog()
{
    CComAccessDlg dialog(m_services.port, m_services.prompt, CComAccessDlg::SystemPortNames(),
                         m_pParent);
    dialog.exec();
    // Reports whether the port is open once the dialog closes, however it was closed.
    return m_services.port.IsOpen();
}

CLinkSequences::SStatusChoice CModalFrameDialogs::RunStatus(int bSynchronous, bool bAfterConnect)
{
    if (bAfterConnect && !m_strAfterConnectStatusFile.isEmpty()) {
        // A status file set for after-connect runs replaces the question only after a connection;
        // other runs still show the dialog.
        return m_pStatusDlg->RunWithStatusFile(bSynchronous, m_strAfterConnectStatusFile);
    }
    return m_pStatusDlg->Run(bSynchronous, bAfterConnect);
}

bool CModalFrameDialogs::RunSynchronousNotice()
{
    CSyncrhonousDlg notice(m_pParent);
    return notice.exec() == QDialog::Accepted;
}

void CModalFrameDialogs::RunAbout()
{
    CAboutDlg about(m_pParent);
    about.exec();
}
