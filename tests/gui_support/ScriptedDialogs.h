#pragma once

#include <QString>

#include "dialogs/FilePrompt.h"
#include "shell/FrameDialogs.h"

// The main window's dialogs answered by the test: the Status dialog hands back both channels
// checked, the notice gives the answer set beforehand. Each counts its runs.
class CScriptedDialogs final : public CFrameDialogs {
public:
    bool RunPortDialog() override
    {
        ++m_nPortDialogRuns;
        return false;
    }
    CLinkSequences::SStatusChoice RunStatus(int bSynchronous, bool bAfterConnect) override
    {
        ++m_nStatusRuns;
        m_bLastStatusAfterConnect = bAfterConnect;
        return {bSynchronous, true, true};
    }
    bool RunSynchronousNotice() override
    {
        ++m_nNoticeRuns;
        return m_bAcceptNotice;
    }
    void RunAbout() override { ++m_nAboutRuns; }

    bool m_bAcceptNotice = false;
    int m_nPortDialogRuns = 0;
    int m_nStatusRuns = 0;
    bool m_bLastStatusAfterConnect = false;
    int m_nNoticeRuns = 0;
    int m_nAboutRuns = 0;
};

// The file dialogs answered with paths the test chose; empty means cancelled.
class CScriptedFilePrompt final : public CFilePrompt {
public:
    QString openFile(const QString&) override { return m_strOpenPath; }
    QString saveFile(const QString&) override { return m_strSavePath; }

    QString m_strOpenPath;
    QString m_strSavePath;
};
