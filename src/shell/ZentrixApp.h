#pragma once

#include <QApplication>

#include <memory>
#include <string>

#include "dialogs/RecentFileList.h"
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

// The program: reads the command line, builds the main window, shows it and, when a port was
// named (or the simulated unit asked for), connects to the unit at once.
//
//   zentrix [port]           connect to that port ("ttyUSB0", "/dev/pts/7") at start
//   zentrix --simulate       start the built-in simulated unit and connect to it
//   zentrix --replay-capture replay a capture of the unit's stream once the window is up
//   zentrix --startup-time   print when the window is first painted, then quit
//   zentrix --layout FILE    open a layout file at start
//   zentrix --status-file F  apply a status file after connecting instead of asking
//   zentrix --record         start recording on both channels with each connection
//   zentrix --report FILE    keep a diagnostics report in the file
//   zentrix --plot FILE      show an acquisition file in the time graph
//   zentrix --plot FILE --plot-picture PNG   save the graph of the file as an image and quit
//   zentrix --remote [ADDRESS:]PORT  answer SCPI clients there (docs/remote.md) for this run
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

    static std::string CaptureLogPath();

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    struct SOptions {
        std::string strPort;
        bool bSimulate = false;
        bool bReplayCapture = false;
        bool bStartupTime = false;
        QString strLayout;
        QString strStatusFile;
        bool bRecord = false;
        QString strReport;
        QString strPlot;
        QString strPlotPicture;
        QString strRemote;
    };
    SOptions ParseCommandLine();
    std::string StartSimulatedUnit();
    void EndSessionOnStopSignals();
    void Plot(const QString& strPath, const QString& strImagePath);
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
