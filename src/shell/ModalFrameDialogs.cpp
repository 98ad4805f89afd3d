#include "shell/ModalFrameDialogs.h"

#include "dialogs/SyncrhonousDlg.h"
#include "link/gui/ComAccessDlg.h"
#include "shell/AboutDlg.h"

void CModalFrameDialogs::SetParent(QWidget* pParent)
{
    m_pParent = pParent;
    m_pStatusDlg = new CStatusDlgStandIn(m_channel1, m_channel2, pParent);
}

bool CModalFrameDialogs::RunPortDialog()
{
    CComAccessDlg dialog(m_port, m_prompt, CComAccessDlg::SystemPortNames(), m_pParent);
    dialog.exec();
    return m_port.IsOpen();
}

CLinkSequences::SStatusChoice CModalFrameDialogs::RunStatus(int bSynchronous,
                                                            bool /*bAfterConnect*/)
{
    return m_pStatusDlg->Run(bSynchronous);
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
