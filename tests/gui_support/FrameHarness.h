#pragma once

#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <string>

#include "CountingClock.h"
#include "RecordingPrompt.h"
#include "ScriptedDialogs.h"
#include "settings/ProfileStore.h"
#include "dialogs/RecentFileList.h"
#include "dialogs/StatusDlg.h"
#include "display/pane/ZentrixView.h"
#include "link/SerialUnitPort.h"
#include "shell/FrameStatusBar.h"
#include "shell/MainFrame.h"
#include "shell/PaintingPause.h"
#include "shell/PaneGrid.h"

// A main window as the program builds it, with every dialog and prompt answered by the test,
// the settings and the capture log in a folder of its own, and a clock the test moves.
class CFrameHarness {
public:
    explicit CFrameHarness(const std::string& strCommandLinePort = {})
        : m_profile(m_folder.filePath("Zentrix.ini")),
          m_recentFiles(m_profile, "Recent File List", "File", 4, 30),
          m_frame(SFrameServices{m_prompt, m_files, m_pause, m_dialogs, m_recentFiles, m_clock,
                                 strCommandLinePort, CaptureLogPath(), m_profile, ProgramPort()})
    {
        m_frame.Document().OnNewDocument();
        m_frame.show();
    }

    // Waits until the window has run its status tick (panes, events, command states) once more
    // at the clock's present time.
    void WaitForStatusTick() const
    {
        const int nReads = m_clock.TickReads();
        QVERIFY(QTest::qWaitFor([&] { return m_clock.TickReads() > nReads; }, 5000));
    }

    // The window's commands and panes, as the user reaches them.
    void Run(int nId) { m_frame.Actions().Action(nId)->trigger(); }
    QString Pane(CFrameStatusBar::EPane pane) const { return m_frame.StatusBar().PaneText(pane); }
    bool IsEnabled(int nId) const { return m_frame.Actions().Action(nId)->isEnabled(); }
    bool IsChecked(int nId) const { return m_frame.Actions().Action(nId)->isChecked(); }
    CZentrixView& ActiveView()
    {
        auto* pGrid = qobject_cast<CPaneGrid*>(m_frame.centralWidget());
        return *qobject_cast<CZentrixView*>(pGrid->ActivePane());
    }

    // What a real Status dialog on this window is given, as the program's after-connect run.
    SStatusDlgServices StatusDlgServices()
    {
        return {m_prompt, m_files, m_pause, ProgramPort(), m_profile};
    }

    // The program's port, as the program hands it to the window: it outlives every window, as
    // a close worker may outlive the one it closed.
    static CSerialUnitPort& ProgramPort()
    {
        static CSerialUnitPort port(theComPort);
        return port;
    }

    // In a folder that does not exist yet, as on a first run.
    std::string CaptureLogPath() const
    {
        return m_folder.filePath("data/synchoAcquisiton.txt").toStdString();
    }

    QTemporaryDir m_folder;
    CRecordingPrompt m_prompt;
    CScriptedFilePrompt m_files;
    CPaintingPause m_pause;
    CScriptedDialogs m_dialogs;
    CCountingClock m_clock;
    CProfileStore m_profile;
    CRecentFileList m_recentFiles;
    CMainFrame m_frame;
};
