#pragma once

#include <QMainWindow>
#include <QTimer>

#include <cstdint>
#include <string>

#include "channel/DeviceEvents.h"
#include "common/Clock.h"
#include "common/Pause.h"
#include "common/Prompt.h"
#include "display/pane/ZentrixView.h"
#include "link/LinkSequences.h"
#include "link/LinkState.h"
#include "link/ReaderThread.h"
#include "link/UnitSearch.h"
#include "session/AcquisitionCommands.h"
#include "session/DeviceEventDispatch.h"
#include "session/LostUnitHandling.h"
#include "session/ReconnectPreference.h"
#include "session/SessionEnd.h"
#include "session/SessionPause.h"
#include "session/SessionPrompt.h"
#include "session/StatusAfterConnect.h"
#include "shell/CommandActions.h"
#include "shell/ConnectionView.h"
#include "shell/FrameCommandDispatch.h"
#include "shell/FrameCommandStates.h"
#include "shell/FrameLayout.h"
#include "shell/MqttControl.h"
#include "shell/RemoteControl.h"
#include "shell/StatusPanes.h"
#include "shell/TriggerPanes.h"
#include "shell/WindowClose.h"
#include "shell/ZentrixDoc.h"

class CFilePrompt;
class CFrameDialogs;
class CFrameStatusBar;
class CPaneGrid;
class CProfileStore;
class CSerialUnitPort;
class CRecentFileList;

// What the main window works with; all of it outlives the window.
struct SFrameServices {
    CPrompt& prompt;
    CFilePrompt& files;
    CPause& pause;
    CFrameDialogs& dialogs;
    CRecentFileList& recentFiles;
    const CClock& clock;
    std::string strCommandLinePort;  // empty: "Open..." asks for the port
    std::string strCaptureLogPath;   // where the capture replay appends its lines
    CProfileStore& profile;          // the settings kept between runs
    // The unit's port; it outlives the window, as a close worker may still be letting the
    // unit go after the window has gone.
    CSerialUnitPort& port;
};

// The program's one window: the panes of the view area, the menus and the four-pane status
// bar. It owns the link to the unit (on the program's serial port) and the reader thread, and
// hands each command and timer tick to the part whose job it is. The reader thread and the
// channels post device events to a mailbox that the window empties on its status tick.
class CMainFrame final : public QMainWindow {
    Q_OBJECT

public:
    // The whole window, frame and title bar included.
    static constexpr int kInitialWidth = 900;
    static constexpr int kInitialHeight = 700;
    static constexpr int kStatusTimerMs = 100;  // status bar and command states
    static constexpr int kGraphTimerMs = 66;    // one time-graph point per channel in use

    explicit CMainFrame(const SFrameServices& services, QWidget* parent = nullptr);
    ~CMainFrame() override;

    const CCommandActions& Actions() const { return m_actions; }
    CFrameStatusBar& StatusBar() const { return *m_pStatusBar; }
    CZentrixDoc& Document() { return m_doc; }
    CLinkState& LinkState() { return m_state; }
    // Where the reader thread and the channels report.
    CDeviceEventSink& DeviceEvents() { return m_deviceEvents; }
    const CDeviceEventMailbox& DeviceEventCounts() const { return m_deviceEvents; }
    // The timer that adds the time graphs' points; its punctuality shows how responsive the
    // window is.
    const QTimer& GraphTimer() const { return m_graphTimer; }
    int Reconnections() const { return m_unitSearch.Reconnections(); }
    // The remote interface: the Communication menu's item and its server.
    CRemoteControl& Remote() { return m_remote; }
    CMqttControl& Mqtt() { return m_mqtt; }

    // Runs the command with the id, as its menu item or key does.
    void OnCommand(int nId);

    void OnCommOpen();
    void OnCommClose();
    void OnReplayCapture();
    // The session ends without a user at the window (logout, shutdown, a stop signal),
    // wherever the window is: in a pause of a connect sequence, under a modal window. The
    // modal windows close as if cancelled, the unit is let go and the recordings end with
    // every line on disk; what the end interrupted then unwinds asking nothing and starting
    // nothing.
    void OnEndSession();
    bool HasSessionEnded() const { return m_sessionEnd.HasEnded(); }
    // Recording on both channels starts with every connection the user makes, before the
    // streams do, so the files hold every sample from the first.
    void SetRecordAfterConnect(bool bOn) { m_statusAfterConnect.SetRecordAfterConnect(bOn); }
    // Nobody may be there to press OK: messages become notices, and a unit that does not
    // answer at the start is tried again by itself.
    void SetUnattended(bool bUnattended);

protected:
    void closeEvent(QCloseEvent* pEvent) override;
    void showEvent(QShowEvent* pEvent) override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    SFrameServices m_services;
    CSessionPrompt m_prompt;  // what the window's parts ask and tell through
    CSessionPause m_pause;    // what they give the unit its time with
    CLinkState m_state;
    CDeviceEventMailbox m_deviceEvents;
    CTriggerPanes m_triggerPanes;
    SViewServices m_viewServices;
    CPaneGrid* m_pGrid;
    CFrameLayout m_frameLayout;
    CZentrixDoc m_doc;
    CLinkSequences m_link;
    CAcquisitionCommands m_acquisition;
    CStatusAfterConnect m_statusAfterConnect;
    CCommandActions m_actions;
    CReconnectPreference m_reconnectPreference;
    CUnitSearch m_unitSearch;
    CRemoteControl m_remote;
    CMqttControl m_mqtt;
    CLostUnitHandling m_lostUnit;
    CSessionEnd m_sessionEnd;
    CWindowClose m_windowClose;
    CFrameCommandDispatch m_commands;
    SConnectionView m_connection;
    CFrameStatusBar* m_pStatusBar;
    CStatusPanes m_statusPanes;
    CFrameCommandStates m_commandStates;
    CDeviceEventDispatch m_deviceEventDispatch;
    QTimer m_statusTimer;
    QTimer m_graphTimer;
    uint32_t m_dwSyncMenuTime = 0;  // when the Acquisition menu was last shown
    bool m_bShownOnce = false;
    // Declared last: the reader it runs uses the members above until it is joined.
    CReaderThread m_readerThread;

    CLinkSequences::SFrameHooks LinkHooks();
    void StartReader();
    void UpdateWindowTitle();
    // The title, the panes and the command states, after the link or the search changed.
    void ShowLinkState();

    void OnStatusTimer();
    void OnGraphTimer();
    CZentrixView* CreateView();
};
