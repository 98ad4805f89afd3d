/*
 * Builds the main window by wiring every part to the others in the constructor's initialiser list.
 * That list runs in member declaration order, so a member can only be given references to members
 * built before it; the lambdas capture this and reach other members only when they are called.
 * Menu and pane commands arrive at OnCommand. A 100 ms timer drives the status bar, and a precise
 * 66 ms timer drives the time graphs. The reader thread starts through the link's startReader
 * hook. The destructor joins the thread before detaching the channels from the mailbox.
 */
#include "shell/MainFrame.h"

#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QWindow>

#include "dialogs/FilePrompt.h"
#include "dialogs/MqttDlg.h"
#include "display/pane/UiWorkTimes.h"
#include "display/pane/ZentrixView.h"
#include "link/SerialUnitPort.h"
#include "resources/Resource.h"
#include "shell/ApplicationIcon.h"
#include "shell/CaptureReplay.h"
#include "shell/FrameDialogs.h"
#include "shell/FrameStatusBar.h"
#include "shell/MenuBuilder.h"
#include "shell/PaneGrid.h"
#include "shell/WaitCursor.h"

using namespace Resource;

CMainFrame::CMainFrame(const SFrameServices& services, QWidget* parent)
    : QMainWindow(parent),
      m_services(services),
      m_prompt(services.prompt),
      m_pause(services.pause),
      m_viewServices{m_prompt, m_pause, services.port, services.clock},
      m_pGrid(new CPaneGrid([this] { return CreateView(); }, this)),
      m_frameLayout(*this, *m_pGrid),
      m_doc(m_frameLayout, *m_pGrid, m_prompt, services.files, services.recentFiles),
      m_link({services.port, theChannel1, theChannel2, m_state}, m_prompt, m_pause, LinkHooks(),
             services.strCommandLinePort, services.clock),
      m_acquisition(theChannel1, theChannel2, m_prompt),
      m_statusAfterConnect([&dialogs = services.dialogs](
                               int bSynchronous) { return dialogs.RunStatus(bSynchronous, true); },
                           m_prompt, m_acquisition, m_state),
      m_actions(CMenuBuilder::Build(*this, [this](int nId) { OnCommand(nId); })),
      m_reconnectPreference(services.profile),
      m_unitSearch(m_link, m_state, m_prompt, services.clock),
      m_remote({theChannel1,
                theChannel2,
                m_state,
                services.port,
                m_unitSearch,
                m_pause,
                {},
                [this] { return m_pause.IsPausing(); }},
               services.profile, m_prompt),
      m_mqtt({theChannel1, theChannel2, m_state, services.port, m_unitSearch, m_pause, {},
              [this] { return m_pause.IsPausing(); }},
             services.profile, m_prompt,
             [this](SMqttSettings& settings, const QString& strState) {
                 // Only an accepted dialog's values are written into settings here; otherwise the
                 // callback returns false without writing them.
                 CMqttDlg dialog(settings, strState, this);
                 if (dialog.exec() != QDialog::Accepted) {
                     return false;
                 }
                 settings = dialog.Settings();
                 return true;
             }),
      m_lostUnit(
          {m_link, m_unitSearch, m_reconnectPreference, m_acquisition, services.port, m_prompt},
          {[this] { ShowLinkState(); }, [this] { m_doc.SetTitle(CZentrixDoc::kNoCommTitle); }}),
      m_sessionEnd({m_prompt, m_pause, m_link, m_lostUnit, services.port, m_state}),
      m_windowClose({m_sessionEnd, m_prompt, m_lostUnit, services.port}),
      m_commands({m_link, m_lostUnit, m_acquisition, m_state, *m_pGrid, m_doc, services.dialogs,
                  m_prompt, services.profile, m_remote, m_mqtt}),
      m_connection{services.port, m_unitSearch, m_acquisition, m_state},
      m_pStatusBar(new CFrameStatusBar(this)),
      m_statusPanes(*m_pStatusBar, m_connection, m_triggerPanes, m_mqtt, m_remote),
      m_commandStates(m_actions, m_connection, m_reconnectPreference, m_remote,
                      services.recentFiles),
      m_deviceEventDispatch(m_deviceEvents, m_prompt, [this] { m_lostUnit.OnLinkLost(); })
{
    setWindowTitle(kAppTitle);
    setWindowIcon(CApplicationIcon::Load());
    // This asks for an outer size, but the frame is not known yet, so the same size is asked for
    // again on the first expose; see eventFilter.
    m_frameLayout.ResizeFrame(QSize(kInitialWidth, kInitialHeight));
    setCentralWidget(m_pGrid);
    setStatusBar(m_pStatusBar);

    connect(&m_doc, &CZentrixDoc::titleChanged, this, &CMainFrame::UpdateWindowTitle);
    // Each top-level menu refreshes the command states just before it opens, so its marks match
    // that moment and not the last status tick.
    for (QAction* pMenuAction : menuBar()->actions()) {
        connect(pMenuAction->menu(), &QMenu::aboutToShow, this,
                [this] { m_commandStates.Update(); });
    }
    // The time the Acquisition menu opens is kept; OnReplayCapture hands it to the capture replay.
    connect(m_actions.m_pAcquisitionMenu, &QMenu::aboutToShow, this,
            [this] { m_dwSyncMenuTime = m_services.clock.TickCount(); });

    // Both channels post into the window's mailbox; the destructor clears these sinks only after
    // the reader is joined.
    theChannel1.SetEventSink(&m_deviceEvents);
    theChannel2.SetEventSink(&m_deviceEvents);

    connect(&m_statusTimer, &QTimer::timeout, this, &CMainFrame::OnStatusTimer);
    connect(&m_graphTimer, &QTimer::timeout, this, &CMainFrame::OnGraphTimer);
    // A precise timer keeps Qt from coarsening the 66 ms graph ticks; GraphTimer exposes this
    // timer so its punctuality can be measured.
    m_graphTimer.setTimerType(Qt::PreciseTimer);
    m_statusTimer.start(kStatusTimerMs);
    m_graphTimer.start(kGraphTimerMs);
    // Sets the marks once, before any menu opens or the first status tick arrives.
    m_commandStates.Update();
}

CMainFrame::~CMainFrame()
{
    // The reader receives this flag in StartReader. It is raised before Join so the thread can see
    // the window closing, and the sinks are cleared only after Join returns.
    m_state.m_bClosing = 1;
    m_readerThread.Join();
    theChannel1.SetEventSink(nullptr);
    theChannel2.SetEventSink(nullptr);
}

CLinkSequences::SFrameHooks CMainFrame::LinkHooks()
{
    CLinkSequences::SFrameHooks hooks;
    hooks.runPortDialog = [this] { return m_services.dialogs.RunPortDialog(); };
    hooks.runStatusAfterConnect = [this](int bSynchronous) {
        // The guard on m_remote lives exactly as long as the dialog call.
        const CRemoteControl::CStatusDialogRun run(m_remote);
        return m_statusAfterConnect.Run(bSynchronous);
    };
    hooks.runStatus = [this](int bSynchronous) {
        const CRemoteControl::CStatusDialogRun run(m_remote);
        return m_services.dialogs.RunStatus(bSynchronous, false);
    };
    // Port names here look like "ttyUSB0" or "/dev/pts/7", so the link's titles go through
    // the document's port title.
    hooks.setDocumentTitle = [this](const std::string& strTitle) {
        m_doc.SetPortTitle(QString::fromStdString(strTitle));
    };
    hooks.showWaitCursor = &CWaitCursor::Show;
    // Clearing the trigger panes alone would leave old text on the bar until the next status tick,
    // so the panes are refreshed at once.
    hooks.clearTriggerPanes = [this] {
        m_triggerPanes.Clear();
        m_statusPanes.Update();
    };
    hooks.startReader = [this] { StartReader(); };
    return hooks;
}

void CMainFrame::StartReader()
{
    if (HasSessionEnded()) {
        return;
    }
    // The closing flag is cleared before each start, so a reader started after an earlier stop
    // does not find it still raised.
    m_state.m_bClosing = 0;
    m_readerThread.Start({m_services.port.Device(), theChannel1, theChannel2, m_deviceEvents,
                          m_state.m_bClosing, m_state.m_bSynchronous});
}

void CMainFrame::UpdateWindowTitle()
{
    // While the unit is searched for, the search text appears in brackets after the document
    // title; the application title follows after a dash.
    const QString strTitle = m_lostUnit.IsLookingForTheUnit()
                                 ? QString("%1 (%2)").arg(m_doc.GetTitle(), kSearchingTitle)
                                 : m_doc.GetTitle();
    setWindowTitle(QString("%1 - %2").arg(strTitle, kAppTitle));
}

void CMainFrame::ShowLinkState()
{
    UpdateWindowTitle();
    m_statusPanes.Update();
    m_commandStates.Update();
}

void CMainFrame::OnCommand(int nId)
{
    m_commands.Run(nId);
    // A checkable item flips its own mark when chosen; the rules decide it.
    m_commandStates.Update();
}

void CMainFrame::OnCommOpen()
{
    m_link.Connect();
}

void CMainFrame::OnCommClose()
{
    m_lostUnit.Disconnect();
}

void CMainFrame::OnEndSession()
{
    m_windowClose.EndWithoutUser();
}

void CMainFrame::SetUnattended(bool bUnattended)
{
    m_prompt.SetUnattended(bUnattended);
    m_link.SetUnattended(bUnattended);
}

void CMainFrame::OnReplayCapture()
{
    const QString strPath = m_services.files.openFile("Open");
    // An empty path means the dialog was cancelled, so nothing is replayed.
    if (strPath.isEmpty()) {
        return;
    }
    // The replay feeds both channels and the same mailbox the reader uses. It is given the time
    // the Acquisition menu was last shown, which is 0 if the menu has not been opened.
    CCaptureReplay replay(theChannel1, theChannel2, m_deviceEvents, m_services.clock);
    replay.Run(strPath.toStdString(), m_services.strCaptureLogPath, m_dwSyncMenuTime);
}

void CMainFrame::closeEvent(QCloseEvent* pEvent)
{
    // Ignoring the event keeps the window open whenever CloseWindow returns false.
    if (m_windowClose.CloseWindow()) {
        pEvent->accept();
    } else {
        pEvent->ignore();
    }
}

void CMainFrame::showEvent(QShowEvent* pEvent)
{
    QMainWindow::showEvent(pEvent);
    // The filter is installed on the first show only; by then the native window handle exists.
    if (!m_bShownOnce) {
        m_bShownOnce = true;
        // The window manager's frame is known only once the window is on the screen.
        windowHandle()->installEventFilter(this);
    }
}

bool CMainFrame::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    // The filter reacts only to an expose while the window is actually exposed. It then removes
    // itself, so the refit happens once.
    if (pWatched == windowHandle() && pEvent->type() == QEvent::Expose &&
        windowHandle()->isExposed()) {
        pWatched->removeEventFilter(this);
        m_frameLayout.RefitFrame();
    }
    return QMainWindow::eventFilter(pWatched, pEvent);
}

void CMainFrame::OnStatusTimer()
{
    // The guard times this tick's work for the UI work figures until the function returns.
    const CWorkTimer timer(CUiWorkTimes::Program().StatusTick());
    const uint32_t dwNow = m_services.clock.TickCount();
    // Expired first, so that an event of this tick shows at least until the next one, even a
    // framing error that leaves the first pane's old time in place.
    m_triggerPanes.Expire(dwNow);
    m_deviceEventDispatch.ShowStreamEvents(dwNow, m_triggerPanes);
    m_statusPanes.CountConnectedTime(dwNow);
    // The panes are drawn after the connected time is counted, so the time they show is this
    // tick's.
    m_statusPanes.Update();
    m_commandStates.Update();
    m_deviceEventDispatch.HandleNotices();
    m_lostUnit.PollSearch();
}

void CMainFrame::OnGraphTimer()
{
    const CWorkTimer timer(CUiWorkTimes::Program().GraphTick());
    // Only active channels take a point, so an inactive channel's graph does not advance.
    for (CDetectorChannel* pChannel : {&theChannel1, &theChannel2}) {
        if (pChannel->IsActive()) {
            pChannel->OnTimer();
        }
    }
}

CZentrixView* CMainFrame::CreateView()
{
    auto* pView = new CZentrixView(m_viewServices);
    // A pane's own menu also carries window commands, such as "Split".
    connect(pView, &CZentrixView::frameCommand, this, &CMainFrame::OnCommand);
    return pView;
}
