#include "shell/ZentrixApp.h"

#include <QDateTime>
#include <QTimer>
#include <QWindow>

#include <clocale>
#include <cstdio>

#include "channel/DetectorChannel.h"
#include "display/histogram/SurfaceRenderThread.h"
#include "display/pane/ZentrixView.h"
#include "link/SerialUnitPort.h"
#include "resources/Resource.h"
#include "session/ProgramStart.h"
#include "session/TerminationSignal.h"
#include "shell/DiagnosticsReport.h"
#include "shell/MainFrame.h"
#include "shell/PaneGrid.h"
#include "shell/PlotPicture.h"
#include "sim/SimulatedUnit.h"

CZentrixApp::CZentrixApp(int& argc, char** argv)
    : QApplication(argc, argv),
      m_profile(CProfileStore::DefaultPath()),
      m_recentLayouts(m_profile, "Recent File List", "File", Resource::kRecentLayoutCount,
                      kRecentLayoutDisplayLength),
      m_dialogs({m_prompt, m_files, m_pause, ProgramStart::Port(), m_profile}, theChannel1,
                theChannel2)
{
    // Creating the application gave the C library the desktop's locale. The numbers and dates
    // the program prints with printf and strftime (panes, commands, file headers) are C-locale
    // texts in any language; Qt's own widgets keep the user's locale through QLocale.
    std::setlocale(LC_NUMERIC, "C");
    std::setlocale(LC_TIME, "C");
    setApplicationName(Resource::kAppTitle);
    setApplicationVersion(ZENTRIX_VERSION_TEXT);
    // Ties the windows to the installed desktop entry, whose icon the desktop then shows.
    setDesktopFileName("zentrix");
}

// The window goes before the simulated unit, so the reader never reads from a unit that has
// stopped.
CZentrixApp::~CZentrixApp()
{
    m_pReport.reset();
    m_pFrame.reset();
    // A 3D pane closed with the window may have left a picture being drawn.
    CSurfaceRenderThread::FinishAll();
    m_pSimulatedUnit.reset();
}

void CZentrixApp::InitInstance()
{
    SProgramOptions options = CProgramOptions::Parse(arguments());
    // From here on a stop signal ends the session; before the window exists it only keeps
    // the rest of the start from happening.
    EndSessionOnStopSignals();
    if (options.bSimulate) {
        options.strPort = ProgramStart::StartSimulatedUnit(m_pSimulatedUnit, m_prompt);
    }
    m_recentLayouts.ReadList();

    m_pFrame = std::make_unique<CMainFrame>(SFrameServices{
        m_prompt, m_files, m_pause, m_dialogs, m_recentLayouts, CSteadyClock::Instance(),
        options.strPort, CProgramOptions::CaptureLogPath(), m_profile, ProgramStart::Port()});
    m_prompt.SetParent(m_pFrame.get());
    m_dialogs.SetParent(m_pFrame.get());
    m_pFrame->Document().OnNewDocument();
    m_dialogs.SetAfterConnectStatusFile(options.strStatusFile);
    m_pFrame->SetRecordAfterConnect(options.bRecord);
    m_pFrame->SetUnattended(!options.strStatusFile.isEmpty() || options.bRecord);
    if (!options.strReport.isEmpty()) {
        m_pReport = std::make_unique<CDiagnosticsReport>(options.strReport, *m_pFrame,
                                                         CSteadyClock::Instance());
        connect(this, &QCoreApplication::aboutToQuit, m_pReport.get(), &CDiagnosticsReport::Write);
    }
    if (m_bSessionEnded) {
        return;
    }

    // A file to plot starts loading while the window is shown, unless a layout file is to
    // decide the panes first.
    const bool bPlotFirst = !options.strPlot.isEmpty() && options.strLayout.isEmpty();
    if (bPlotFirst) {
        Plot(options);
    }
    m_pFrame->show();
    m_pFrame->repaint();
    if (!options.strLayout.isEmpty()) {
        m_pFrame->Document().OpenDocumentFile(options.strLayout);
    }
    if (!options.strPlot.isEmpty() && !bPlotFirst) {
        Plot(options);
    }
    if (options.bStartupTime) {
        m_pFrame->windowHandle()->installEventFilter(this);
        return;
    }
    m_pFrame->Remote().Start(options.strRemote);
    m_pFrame->Mqtt().Start(options.strMqtt, options.strMqttPrefix,
                           QString::fromStdString(options.strPort));
    if (!options.strPort.empty()) {
        m_pFrame->OnCommOpen();
    }
    if (options.bReplayCapture && !m_bSessionEnded) {
        m_pFrame->OnReplayCapture();
    }
}

void CZentrixApp::Plot(const SProgramOptions& options)
{
    auto* pGrid = qobject_cast<CPaneGrid*>(m_pFrame->centralWidget());
    auto* pPane = qobject_cast<CZentrixView*>(pGrid->ActivePane());
    if (!options.strPlotPicture.isEmpty()) {
        m_pPlotPicture = std::make_unique<CPlotPicture>(*pPane, options.strPlotPicture);
    }
    pPane->ShowFile(options.strPlot.toStdString());
    if (options.plotView) {
        pPane->GraphMode().Graph().ShowTimes(options.plotView->first, options.plotView->second);
    }
}

int CZentrixApp::Run()
{
    InitInstance();
    if (!m_bSessionEnded) {
        return exec();
    }
    // Ended during the start, before the event loop ran: there is no loop to quit and no
    // "about to quit" to write the report's last figures on.
    if (m_pReport) {
        m_pReport->Write();
    }
    return 0;
}

void CZentrixApp::EndSessionOnStopSignals()
{
    m_pTermination = std::make_unique<CTerminationSignal>();
    connect(m_pTermination.get(), &CTerminationSignal::received, this, &CZentrixApp::EndSession);
}

// The signal arrives through the event loop, so this may run inside any nested loop: a pause
// of the connect sequence, a modal window. The frame makes what is running there unwind
// without starting anything; quit() then ends the event loop, or, before it runs, Run()
// does not enter it.
void CZentrixApp::EndSession()
{
    if (m_bSessionEnded) {
        return;
    }
    m_bSessionEnded = true;
    if (m_pFrame) {
        m_pFrame->OnEndSession();
    }
    quit();
}

bool CZentrixApp::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pEvent->type() == QEvent::Expose && m_pFrame->windowHandle()->isExposed()) {
        pWatched->removeEventFilter(this);
        // Stamped once the window on the screen has been painted, then the program ends. The
        // wall clock lets the caller count from before the process existed.
        QTimer::singleShot(0, this, [this] {
            std::printf("shown_at_ms %lld\n",
                        static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
            std::fflush(stdout);
            quit();
        });
    }
    return QApplication::eventFilter(pWatched, pEvent);
}
