#include "shell/ZentrixApp.h"

#include <QCommandLineParser>
#include <QDateTime>
#include <QDir>
#include <QStandardPaths>
#include <QTimer>
#include <QWindow>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "channel/DetectorChannel.h"
#include "display/pane/ZentrixView.h"
#include "link/SerialUnitPort.h"
#include "remote/net/RemoteAddress.h"
#include "resources/Resource.h"
#include "shell/DiagnosticsReport.h"
#include "shell/MainFrame.h"
#include "shell/PaneGrid.h"
#include "shell/PlotPicture.h"
#include "shell/TerminationSignal.h"
#include "sim/SimulatedUnit.h"

namespace {

// The program's port as every part that sends commands sees it. It lives as long as the
// program: a close worker stuck on a unit that does not let go may hold it after the window
// and the application have gone.
CSerialUnitPort& ProgramPort()
{
    static CSerialUnitPort port(theComPort);
    return port;
}

}  // namespace

CZentrixApp::CZentrixApp(int& argc, char** argv)
    : QApplication(argc, argv),
      m_profile(CProfileStore::DefaultPath()),
      m_recentLayouts(m_profile, "Recent File List", "File", Resource::kRecentLayoutCount,
                      kRecentLayoutDisplayLength),
      m_dialogs({m_prompt, m_files, m_pause, ProgramPort(), m_profile}, theChannel1, theChannel2)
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
    m_pSimulatedUnit.reset();
}

CZentrixApp::SOptions CZentrixApp::ParseCommandLine()
{
    QCommandLineParser parser;
    parser.setApplicationDescription("Front end of the Kelvra interface unit.");
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument("port",
                                 "The unit's serial port (ttyUSB0, /dev/pts/7), connected to at "
                                 "once.",
                                 "[port]");
    const QCommandLineOption simulate(
        "simulate",
        "Start the built-in simulated unit (a power head on channel 1, an energy head on "
        "channel 2) and connect to it.");
    const QCommandLineOption replayCapture(
        "replay-capture",
        "Once the window is up, ask for a capture of the unit's stream and replay it through "
        "both channels, logging to " +
            QString::fromStdString(CaptureLogPath()) + ".");
    const QCommandLineOption startupTime(
        "startup-time",
        "Print the wall-clock time (ms since 1970) of the first paint of the window, then quit.");
    const QCommandLineOption layout(
        "layout", "Open this layout file at start, as \"Load Layout\" does.", "file");
    const QCommandLineOption statusFile(
        "status-file",
        "After connecting, apply this status file instead of asking with the Status dialog; "
        "the dialog shows when the file cannot be loaded or its values are out of range.",
        "file");
    const QCommandLineOption record(
        "record",
        "With each connection, start recording on both channels before the streams start, "
        "into the files the channels' settings name (see --status-file).");
    const QCommandLineOption report(
        "report",
        "Keep a diagnostics report in this file, replaced every second and at exit: samples "
        "received per channel, framing errors, reconnections, and how late the time graph's "
        "timer ticks (95th and 99th percentile and longest, in ms).",
        "file");
    const QCommandLineOption plot(
        "plot",
        "Show this acquisition file (a recording with time stamps) in the time graph of the "
        "first pane, as \"Load File\" shows a channel's recording.",
        "file");
    const QCommandLineOption plotPicture(
        "plot-picture",
        "With --plot: save the pane's first picture of the file as this PNG image, then quit; "
        "the exit status is 1 when the file cannot be read or the image cannot be written.",
        "png");
    const QCommandLineOption remote(
        "remote",
        "For this run, answer SCPI clients (lab scripts) over TCP at [ADDRESS:]PORT, such as "
        "5025 or 127.0.0.1:5025; without an address only this computer is answered. The "
        "Communication menu's \"Remote Interface (SCPI)\" turns it on for every run.",
        "[address:]port");
    parser.addOptions({simulate, replayCapture, startupTime, layout, statusFile, record, report,
                       plot, plotPicture, remote});
    parser.process(*this);

    SOptions options;
    // The whole argument text names the port, spaces and all.
    options.strPort = parser.positionalArguments().join(' ').toStdString();
    options.bSimulate = parser.isSet(simulate);
    options.bReplayCapture = parser.isSet(replayCapture);
    options.bStartupTime = parser.isSet(startupTime);
    options.strLayout = parser.value(layout);
    options.strStatusFile = parser.value(statusFile);
    options.bRecord = parser.isSet(record);
    options.strReport = parser.value(report);
    options.strPlot = parser.value(plot);
    options.strPlotPicture = parser.value(plotPicture);
    options.strRemote = parser.value(remote);
    if (parser.isSet(remote)) {
        // Told at once, as the parser tells a wrong option: the user meant to be reachable.
        if (const auto parsed = SRemoteAddress::Parse(options.strRemote);
            const QString* pError = std::get_if<QString>(&parsed)) {
            std::fprintf(stderr, "%s\n", qPrintable(*pError));
            std::exit(EXIT_FAILURE);
        }
    }
    return options;
}

std::string CZentrixApp::CaptureLogPath()
{
    const QString strFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return QDir(strFolder).filePath(Resource::kCaptureLogName).toStdString();
}

std::string CZentrixApp::StartSimulatedUnit()
{
    try {
        m_pSimulatedUnit = std::make_unique<kelvra::CSimulatedUnit>();
        return m_pSimulatedUnit->Start();
    } catch (const std::exception& e) {
        m_prompt.Message(std::string("The simulated unit cannot start: ") + e.what());
        m_pSimulatedUnit.reset();
        return {};
    }
}

void CZentrixApp::InitInstance()
{
    SOptions options = ParseCommandLine();
    // From here on a stop signal ends the session; before the window exists it only keeps
    // the rest of the start from happening.
    EndSessionOnStopSignals();
    if (options.bSimulate) {
        options.strPort = StartSimulatedUnit();
    }
    m_recentLayouts.ReadList();

    m_pFrame = std::make_unique<CMainFrame>(SFrameServices{
        m_prompt, m_files, m_pause, m_dialogs, m_recentLayouts, CSteadyClock::Instance(),
        options.strPort, CaptureLogPath(), m_profile, ProgramPort()});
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

    m_pFrame->show();
    m_pFrame->repaint();
    if (!options.strLayout.isEmpty()) {
        m_pFrame->Document().OpenDocumentFile(options.strLayout);
    }
    if (!options.strPlot.isEmpty()) {
        Plot(options.strPlot, options.strPlotPicture);
    }
    if (options.bStartupTime) {
        m_pFrame->windowHandle()->installEventFilter(this);
        return;
    }
    m_pFrame->Remote().Start(options.strRemote);
    if (!options.strPort.empty()) {
        m_pFrame->OnCommOpen();
    }
    if (options.bReplayCapture && !m_bSessionEnded) {
        m_pFrame->OnReplayCapture();
    }
}

void CZentrixApp::Plot(const QString& strPath, const QString& strImagePath)
{
    auto* pGrid = qobject_cast<CPaneGrid*>(m_pFrame->centralWidget());
    auto* pPane = qobject_cast<CZentrixView*>(pGrid->ActivePane());
    if (!strImagePath.isEmpty()) {
        m_pPlotPicture = std::make_unique<CPlotPicture>(*pPane, strImagePath);
    }
    pPane->ShowFile(strPath.toStdString());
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
