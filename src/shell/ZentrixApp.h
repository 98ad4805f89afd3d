#pragma once

#include <QApplication>

#include <memory>
#include <string>

#include "dialogs/ProfileStore.h"
#include "dialogs/RecentFileList.h"
#include "shell/FileDialogPrompt.h"
#include "shell/MessageBoxPrompt.h"
#include "shell/ModalFrameDialogs.h"
#include "shell/PaintingPause.h"

namespace kelvra {
class CSimulatedUnit;
}
class CMainFrame;

// The program: reads the command line, builds the main window, shows it and, when a port was
// named (or the simulated unit asked for), connects to the unit at once.
//
//   zentrix [port]           connect to that port ("ttyUSB0", "/dev/pts/7") at start
//   zentrix --simulate       start the built-in simulated unit and connect to it
//   zentrix --replay-capture replay a capture of the unit's stream once the window is up
//   zentrix --startup-time   print when the window is first painted, then quit
class CZentrixApp final : public QApplication {
    Q_OBJECT

public:
    static constexpr int kRecentLayoutDisplayLength = 30;

    CZentrixApp(int& argc, char** argv);
    ~CZentrixApp() override;

    // Builds and shows the window and runs what the command line asks for.
    void InitInstance();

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
    };
    SOptions ParseCommandLine();
    std::string StartSimulatedUnit();

    CMessageBoxPrompt m_prompt;
    CFileDialogPrompt m_files{nullptr};
    CPaintingPause m_pause;
    CProfileStore m_profile;
    CRecentFileList m_recentLayouts;
    CModalFrameDialogs m_dialogs;
    std::unique_ptr<kelvra::CSimulatedUnit> m_pSimulatedUnit;  // outlives the window's link
    std::unique_ptr<CMainFrame> m_pFrame;
};
