#pragma once

#include <QString>

#include "channel/DetectorChannel.h"
#include "common/Prompt.h"
#include "dialogs/StatusDlg.h"
#include "link/UnitPort.h"
#include "shell/FrameDialogs.h"

class QWidget;

// The program's dialogs, run modally over the main window. The Status dialog object lives as
// long as the window and is reused for every run.
class CModalFrameDialogs final : public CFrameDialogs {
public:
    CModalFrameDialogs(const SStatusDlgServices& services, CDetectorChannel& channel1,
                       CDetectorChannel& channel2)
        : m_services(services), m_channel1(channel1), m_channel2(channel2)
    {
    }

    // The window the dialogs belong to; set once it exists.
    void SetParent(QWidget* pParent);
    // After each connection, apply this status file instead of asking with the Status dialog
    // (empty: ask).
    void SetAfterConnectStatusFile(const QString& strPath)
    {
        m_strAfterConnectStatusFile = strPath;
    }

    bool RunPortDialog() override;
    CLinkSequences::SStatusChoice RunStatus(int bSynchronous, bool bAfterConnect) override;
    bool RunSynchronousNotice() override;
    void RunAbout() override;

private:
    SStatusDlgServices m_services;
    CDetectorChannel& m_channel1;
    CDetectorChannel& m_channel2;
    QWidget* m_pParent = nullptr;
    CStatusDlg* m_pStatusDlg = nullptr;  // a child of the window, deleted with it
    QString m_strAfterConnectStatusFile;
};
