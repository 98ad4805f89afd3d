#pragma once

#include <QApplication>

#include <memory>
#include <string>

#include "dialogs/RecentFileList.h"
#include "session/ProgramOptions.h"
#include "settings/ProfileStore.h"
#include "shell/FileDialogPrompt.h"
#include "shell/MessageBoxPrompt.h"
#include "shell/ModalFrameDialogs.h"
#include "shell/PaintingPause.h"

namespace kelvra {
class CSimulatedUnit;
}
class CDiagnosticsReport;
class CMainFrame;
class CPlotPicture;
class CTerminationSignal;

// The window program (`zentrix-window`, which `zentrix` becomes for a run with a window):
// reads the command line (session/ProgramOptions), builds the main window, shows it and, when
// a port was named (or the simulated unit asked for), connects to the unit at once.
//
// SIGTERM and SIGINT end the session cleanly at any moment, the start and its connect
// sequence included: the unit is let go, the recordings closed, and nothing starts after.
class CZentrixApp final : public QApplication {
    Q_OBJECT

public:
    static constexpr int kRecentLayoutDisplayLength = 30;

    CZentrixApp(int& argc, char** argv);
    ~CZentrixApp() override;

    // Builds and shows the window and runs what the command line asks for.
    void InitInstance();
    // InitInstance, then the event loop, unless the session ended meanwhile; the exit code.
    int Run();

    CMainFrame& MainFrame() { return *m_pFrame; }

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    void EndSessionOnStopSignals();
    void Plot(const SProgramOptions& options);
    void EndSession();

    CMessageBoxPrompt m_prompt;
    CFileDialogPrompt m_files{nullptr};
    CPaintingPause m_pause;
    CProfileStore m_profile;
    CRecentFileList m_recentLayouts;
    CModalFrameDialogs m_dialogs;
    std::unique_ptr<kelvra::CSimulatedUnit> m_pSimulatedUnit;  // outlives the window's link
    std::unique_ptr<CMainFrame> m_pFrame;
    std::unique_ptr<CDiagnosticsReport> m_pReport;  // reads the window: goes before it
    std::unique_ptr<CTerminationSignal> m_pTermination;
    std::unique_ptr<CPlotPicture> m_pPlotPicture;
    bool m_bSessionEnded = false;
};
