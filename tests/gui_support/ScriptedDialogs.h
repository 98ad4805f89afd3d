#pragma once

#include <QString>

#include <functional>

#include "dialogs/FilePrompt.h"
#include "shell/FrameDialogs.h"

// The main window's dialogs answered by the test: the Status dialog hands back both channels
// checked, unless the test runs it itself; the notice gives the answer set beforehand. Each
// counts its runs.
class CScriptedDialogs final : public CFrameDialogs {
public:
    using CStatusRun =
        std::function<CLinkSequences::SStatusChoice(int bSynchronous, bool bAfterConnect)>;

    bool RunPortDialog() override
    {
        ++m_nPortDialogRuns;
        return false;
    }
    CLinkSequences::SStatusChoice RunStatus(int bSynchronous, bool bAfterConnect) override
    {
        ++m_nStatusRuns;
        m_bLastStatusAfterConnect = bAfterConnect;
        if (m_runStatus) {
            return m_runStatus(bSynchronous, bAfterConnect);
        }
        return {bSynchronous, true, true};
    }
    bool RunSynchronousNotice() override
    {
        ++m_nNoticeRuns;
        return m_bAcceptNotice;
    }
    void RunAbout() override { ++m_nAboutRuns; }

    CStatusRun m_runStatus;  // empty: both channels checked at once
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
