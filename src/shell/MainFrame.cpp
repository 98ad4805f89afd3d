#include "shell/MainFrame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QWindow>

#include "dialogs/FilePrompt.h"
#include "dialogs/RecentFileList.h"
#include "display/pane/ZentrixView.h"
#include "link/CloseWorker.h"
#include "link/SerialUnitPort.h"
#include "resources/Resource.h"
#include "shell/ApplicationIcon.h"
#include "shell/CaptureReplay.h"
#include "shell/FrameDialogs.h"
#include "shell/FrameStatusBar.h"
#include "shell/MenuBuilder.h"
#include "shell/PaneGrid.h"
#include "shell/UpdateCommand.h"

using namespace Resource;

namespace {

CZentrixView* ViewOf(QWidget* pPane)
{
    return qobject_cast<CZentrixView*>(pPane);
}

}  // namespace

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
      m_actions(CMenuBuilder::Build(*this, [this](int nId) { OnCommand(nId); })),
      m_reconnectPreference(services.profile),
      m_unitSearch(m_link, m_state, m_prompt, services.clock),
      m_pStatusBar(new CFrameStatusBar(this)),
      m_statusPanes(*m_pStatusBar,
                    {services.port, m_unitSearch, m_triggerPanes, m_acquisition, m_state}),
      m_commandStates(m_actions, {services.port, m_unitSearch, m_reconnectPreference, m_acquisition,
                                  m_state, services.recentFiles}),
      m_deviceEventDispatch(m_deviceEvents, m_triggerPanes, m_prompt, [this] { OnLinkLost(); })
{
    setWindowTitle(kAppTitle);
    setWindowIcon(CApplicationIcon::Load());
    m_frameLayout.ResizeFrame(QSize(kInitialWidth, kInitialHeight));
    setCentralWidget(m_pGrid);
    setStatusBar(m_pStatusBar);

    connect(&m_doc, &CZentrixDoc::titleChanged, this, &CMainFrame::UpdateWindowTitle);
    for (QAction* pMenuAction : menuBar()->actions()) {
        connect(pMenuAction->menu(), &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandStates);
    }
    connect(m_actions.m_pAcquisitionMenu, &QMenu::aboutToShow, this,
            [this] { m_dwSyncMenuTime = m_services.clock.TickCount(); });

    theChannel1.SetEventSink(&m_deviceEvents);
    theChannel2.SetEventSink(&m_deviceEvents);

    connect(&m_statusTimer, &QTimer::timeout, this, &CMainFrame::OnStatusTimer);
    connect(&m_graphTimer, &QTimer::timeout, this, &CMainFrame::OnGraphTimer);
    m_graphTimer.setTimerType(Qt::PreciseTimer);
    m_statusTimer.start(kStatusTimerMs);
    m_graphTimer.start(kGraphTimerMs);
    UpdateCommandStates();
}

CMainFrame::~CMainFrame()
{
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
        // A session that has ended, before the dialog or while it was open, starts no stream
        // and no recording.
        const CLinkSequences::SStatusChoice nothingStarted{bSynchronous};
        if (HasSessionEnded()) {
            return nothingStarted;
        }
        const CLinkSequences::SStatusChoice choice =
            m_services.dialogs.RunStatus(bSynchronous, true);
        if (HasSessionEnded()) {
            return nothingStarted;
        }
        if (m_bRecordAfterConnect && !m_acquisition.IsAnyAcquiring()) {
            m_acquisition.ToggleBoth();
        }
        return choice;
    };
    hooks.runStatus = [this](int bSynchronous) {
        return m_services.dialogs.RunStatus(bSynchronous, false);
    };
    hooks.setDocumentTitle = [this](const std::string& strTitle) { SetDocumentTitle(strTitle); };
    hooks.showWaitCursor = &CMainFrame::ShowWaitCursor;
    hooks.clearTriggerPanes = [this] {
        m_triggerPanes.Clear();
        UpdatePanes();
    };
    hooks.startReader = [this] { StartReader(); };
    return hooks;
}

void CMainFrame::StartReader()
{
    if (HasSessionEnded()) {
        return;
    }
    m_state.m_bClosing = 0;
    m_readerThread.Start({m_services.port.Device(), theChannel1, theChannel2, m_deviceEvents,
                          m_state.m_bClosing, m_state.m_bSynchronous});
}

void CMainFrame::SetDocumentTitle(const std::string& strTitle)
{
    // Port names here look like "ttyUSB0" or "/dev/pts/7", so the link's titles go through
    // the document's port title.
    m_doc.SetPortTitle(QString::fromStdString(strTitle));
}

void CMainFrame::ShowWaitCursor(bool bShow)
{
    if (bShow) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
}

void CMainFrame::UpdateWindowTitle()
{
    const QString strTitle = IsLookingForTheUnit()
                                 ? QString("%1 (%2)").arg(m_doc.GetTitle(), kSearchingTitle)
                                 : m_doc.GetTitle();
    setWindowTitle(QString("%1 - %2").arg(strTitle, kAppTitle));
}

bool CMainFrame::IsPortOpen() const
{
    return m_services.port.IsOpen();
}

void CMainFrame::OnCommand(int nId)
{
    switch (nId) {
        case ID_COMM_OPEN:
            OnCommOpen();
            break;
        case ID_COMM_CLOSE:
            OnCommClose();
            break;
        case ID_RESET_DEVICE:
            OnResetDevice();
            break;
        case ID_RECONNECT_AUTOMATICALLY:
            OnReconnectAutomatically();
            break;
        case ID_ABOUT_DEVICE:
            OnAboutDevice();
            break;
        case ID_STATUS:
            OnStatus();
            break;
        case ID_ACQUISITION_CHANNEL_1:
            m_acquisition.ToggleChannel(theChannel1);
            break;
        case ID_ACQUISITION_CHANNEL_2:
            m_acquisition.ToggleChannel(theChannel2);
            break;
        case ID_ACQUISITION_BOTH:
            m_acquisition.ToggleBoth();
            break;
        case ID_SYNCHRONOUS_ACQUISITION:
            OnSynchronousAcquisition();
            break;
        case ID_WINDOW_SPLIT:
            m_pGrid->StartSplitTracking();
            break;
        case ID_FILE_NEW:
            m_doc.OnNewDocument();
            break;
        case ID_LOAD_LAYOUT:
            m_doc.OnLoadLayout();
            break;
        case ID_FILE_SAVE:
            m_doc.OnFileSave();
            break;
        case ID_SAVE_LAYOUT_AS:
            m_doc.OnFileSaveAs();
            break;
        case ID_RECENT_LAYOUT:
            m_doc.OnRecentLayout();
            break;
        case ID_RECENT_LAYOUT + 1:
        case ID_RECENT_LAYOUT + 2:
        case ID_RECENT_LAYOUT + 3:
            m_doc.OnOpenRecentFile(nId - ID_RECENT_LAYOUT);
            break;
        case ID_NEXT_PANE:
            OnActivatePane(+1);
            break;
        case ID_PREV_PANE:
            OnActivatePane(-1);
            break;
        case ID_APP_ABOUT:
            m_services.dialogs.RunAbout();
            break;
        case ID_CHECK_FOR_UPDATES:
            OnCheckForUpdates();
            break;
        default:
            // The Display commands of a pane go to the pane the user works in.
            if (CZentrixView::IsViewCommand(nId)) {
                ViewOf(m_pGrid->ActivePane())->OnCommand(nId);
            }
            break;
    }
    // A checkable item flips its own mark when chosen; the rules decide it.
    UpdateCommandStates();
}

void CMainFrame::OnCommOpen()
{
    m_link.Connect();
}

void CMainFrame::OnCommClose()
{
    if (IsLookingForTheUnit()) {
        StopLookingForTheUnit();
    }
    m_link.Disconnect();
}

void CMainFrame::OnEndSession()
{
    if (HasSessionEnded()) {
        return;
    }
    StartNothingMore();
    CloseModalWindows();
    OnCommClose();
    FinishTheSession();
}

// Whatever the end interrupted (a connect sequence or a look for the unit in one of its
// pauses, a modal window's loop) unwinds once the end is over: it must neither ask anyone
// nor start anything.
void CMainFrame::StartNothingMore()
{
    m_prompt.EndSession();
    m_link.EndForGood();
}

// The unit has been let go: the recordings end with every line in their files, and nothing
// waits for the unit any more.
void CMainFrame::FinishTheSession()
{
    EndRecordings();
    m_pause.EndSession();
}

void CMainFrame::SetUnattended(bool bUnattended)
{
    m_prompt.SetUnattended(bUnattended);
    m_link.SetUnattended(bUnattended);
}

void CMainFrame::CloseModalWindows()
{
    // Each as if cancelled: its loop returns, and what opened it sees a cancel.
    while (QWidget* pModal = QApplication::activeModalWidget()) {
        if (auto* pDialog = qobject_cast<QDialog*>(pModal)) {
            pDialog->reject();
        } else {
            pModal->close();
        }
        if (QApplication::activeModalWidget() == pModal) {
            break;  // it refused to close
        }
    }
}

void CMainFrame::OnReconnectAutomatically()
{
    const bool bOn = !m_reconnectPreference.IsOn();
    // Off means as if it had never been on: the search ends as a disconnect would end it,
    // and with it the recordings waiting for the unit.
    if (!bOn && IsLookingForTheUnit()) {
        if (AreRecordingsWaiting() && !m_prompt.Question(kEndWaitingRecordingsQuestion)) {
            return;
        }
        OnCommClose();
    }
    m_reconnectPreference.Set(bOn);
}

bool CMainFrame::AreRecordingsWaiting() const
{
    return !IsPortOpen() && m_acquisition.IsAnyAcquiring();
}

void CMainFrame::EndRecordings()
{
    if (IsLookingForTheUnit()) {
        StopLookingForTheUnit();
    }
    for (CDetectorChannel* pChannel : {&theChannel1, &theChannel2}) {
        if (pChannel->IsAcquiring()) {
            pChannel->StopAcquisition();
        }
    }
}

// The unit went away: with the item on, look for it; without, say so. Either way nobody is
// held at a modal box: this runs in the status timer's slot, which a modal box would stop.
void CMainFrame::OnLinkLost()
{
    if (!m_reconnectPreference.IsOn()) {
        m_doc.SetTitle(CZentrixDoc::kNoCommTitle);
        UpdatePanes();
        m_prompt.Notice(kLinkLostText);
        return;
    }
    m_unitSearch.Begin();
    UpdateWindowTitle();
    UpdatePanes();
    UpdateCommandStates();
}

void CMainFrame::StopLookingForTheUnit()
{
    m_unitSearch.CallOff();
    UpdateWindowTitle();
    UpdatePanes();
}

void CMainFrame::OnResetDevice()
{
    m_link.ResetDevice();
}

void CMainFrame::OnAboutDevice()
{
    m_link.AboutDevice();
}

void CMainFrame::OnCheckForUpdates()
{
    CUpdateCommand::Run(m_prompt, m_services.profile);
}

void CMainFrame::OnStatus()
{
    m_link.ChangeSettings();
}

void CMainFrame::OnSynchronousAcquisition()
{
    m_acquisition.ToggleSynchronous(m_state.m_bSynchronous,
                                    [this] { return m_services.dialogs.RunSynchronousNotice(); });
}

void CMainFrame::OnReplayCapture()
{
    const QString strPath = m_services.files.openFile("Open");
    if (strPath.isEmpty()) {
        return;
    }
    CCaptureReplay replay(theChannel1, theChannel2, m_deviceEvents, m_services.clock);
    replay.Run(strPath.toStdString(), m_services.strCaptureLogPath, m_dwSyncMenuTime);
}

// The window system's request to close is no user input: it can come in a pause of a
// sequence, which then ends with the session.
void CMainFrame::closeEvent(QCloseEvent* pEvent)
{
    const bool bConnected = IsPortOpen();
    const char* pszQuestion = AreRecordingsWaiting() ? kEndWaitingRecordingsQuestion
                              : bConnected           ? kCloseWhileConnectedQuestion
                                                     : nullptr;
    if (!HasSessionEnded() && pszQuestion != nullptr && !m_prompt.Question(pszQuestion)) {
        pEvent->ignore();
        return;
    }
    StartNothingMore();
    if (bConnected) {
        ShowWaitCursor(true);
        // The worker outlives this window if the unit does not let go in time.
        CCloseWorker worker(m_services.port, CSleepPause::Instance());
        worker.Start(m_state.m_bClosing);
        worker.WaitForCompletion();
        ShowWaitCursor(false);
    }
    FinishTheSession();
    pEvent->accept();
}

void CMainFrame::showEvent(QShowEvent* pEvent)
{
    QMainWindow::showEvent(pEvent);
    if (!m_bShownOnce) {
        m_bShownOnce = true;
        // The window manager's frame is known only once the window is on the screen.
        windowHandle()->installEventFilter(this);
    }
}

bool CMainFrame::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pWatched == windowHandle() && pEvent->type() == QEvent::Expose &&
        windowHandle()->isExposed()) {
        pWatched->removeEventFilter(this);
        m_frameLayout.RefitFrame();
    }
    return QMainWindow::eventFilter(pWatched, pEvent);
}

void CMainFrame::OnStatusTimer()
{
    const uint32_t dwNow = m_services.clock.TickCount();
    // Expired first, so that an event of this tick shows at least until the next one, even a
    // framing error that leaves the first pane's old time in place.
    m_triggerPanes.Expire(dwNow);
    m_deviceEventDispatch.ShowStreamEvents(dwNow);
    m_statusPanes.CountConnectedTime(dwNow);
    UpdatePanes();
    UpdateCommandStates();
    m_deviceEventDispatch.HandleNotices();
    // The search keeps its own second; a look that finds the unit ends it.
    if (m_unitSearch.Poll()) {
        UpdateWindowTitle();
        UpdatePanes();
        UpdateCommandStates();
    }
}

void CMainFrame::OnGraphTimer()
{
    for (CDetectorChannel* pChannel : {&theChannel1, &theChannel2}) {
        if (pChannel->IsActive()) {
            pChannel->OnTimer();
        }
    }
}

void CMainFrame::UpdatePanes()
{
    m_statusPanes.Update();
}

void CMainFrame::UpdateCommandStates()
{
    m_commandStates.Update();
}

CZentrixView* CMainFrame::CreateView()
{
    auto* pView = new CZentrixView(m_viewServices);
    // A pane's own menu also carries window commands, such as "Split".
    connect(pView, &CZentrixView::frameCommand, this, &CMainFrame::OnCommand);
    return pView;
}

void CMainFrame::OnActivatePane(int nStep)
{
    const std::vector<QWidget*> panes = m_pGrid->Panes();
    const auto nCount = static_cast<int>(panes.size());
    int nActive = 0;
    while (nActive < nCount && panes[nActive] != m_pGrid->ActivePane()) {
        ++nActive;
    }
    const int nNext = ((nActive + nStep) % nCount + nCount) % nCount;
    m_pGrid->SetActivePane(nNext / m_pGrid->ColumnCount(), nNext % m_pGrid->ColumnCount());
}
