/*
 * Exercises the main window while no unit is connected, through a fresh CFrameHarness built in
 * init and destroyed in cleanup. Both shared channels are reset around each test, so no
 * acquisition, head or file name carries over. Commands are fired by triggering the QAction the
 * frame registers for a command id. Status-bar text is read only after WaitForStatusTick, and
 * time-dependent panes are driven by advancing the harness clock by hand. Any message or notice a
 * command should show is queued on the harness prompt before the command runs, and cleanup fails
 * the test if one was never shown.
 */
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include "display/pane/ZentrixView.h"
#include "gui_support/FrameHarness.h"
#include "link/ComAccess.h"
#include "resources/Resource.h"
#include "shell/ApplicationIcon.h"
#include "shell/FrameStatusBar.h"
#include "shell/PaneGrid.h"
#include "support/TestHead.h"

using namespace Resource;

namespace {

// Stops any acquisition, plugs in a test head of kind kNoHead and clears the recording file name,
// so the channel is idle with no file. Runs both before and after each test because the two
// channel objects outlive every harness.
void ResetChannel(CDetectorChannel& channel)
{
    channel.StopAcquisition();
    CTestHead(kNoHead).PlugInto(channel);
    channel.m_strFileName.clear();
}

}  // namespace

// The main window while no unit is connected: menus, command rules, acquisition messages,
// status-bar panes and device events, capture replay and closing.
class MainFrameTest : public QObject {
    Q_OBJECT

private:
    // Owns the frame under test together with its prompt, dialog counters, file answers, clock,
    // pause and scratch folder; rebuilt for every test function.
    std::unique_ptr<CFrameHarness> m_pHarness;

    CMainFrame& Frame() { return m_pHarness->m_frame; }
    CRecordingPrompt& Prompt() { return m_pHarness->m_prompt; }
    // Fires the command exactly as a menu choice or key would, through the action registered for
    // the id.
    void Run(int nId) { Frame().Actions().Action(nId)->trigger(); }
    QString Pane(CFrameStatusBar::EPane pane) { return Frame().StatusBar().PaneText(pane); }
    // Pane text only changes on the frame's status tick, so every read after posting an event or
    // running a command waits for one.
    void WaitForStatusTick() { m_pHarness->WaitForStatusTick(); }

private slots:
    void init()
    {
        // The channels are reset before the harness exists, so the new frame starts from idle
        // channels.
        ResetChannel(theChannel1);
        ResetChannel(theChannel2);
        m_pHarness = std::make_unique<CFrameHarness>();
    }
    void cleanup()
    {
        // Fails the test if any message or notice queued with ExpectMessage or ExpectNotice was
        // never shown.
        QVERIFY(Prompt().AllShown());
        // The window is destroyed before the channels are reset, so the resets below run with no
        // frame alive.
        m_pHarness.reset();
        ResetChannel(theChannel1);
        ResetChannel(theChannel2);
    }

    // Builds a "menu/submenu|id|text" string for every leaf action and checks each table entry is
    // among them. The id is read from the action's data, not looked up by command. Items missing
    // from the table are allowed, and two entries may share an id, as both layout-saving items do
    // with 57604.
    void menusCarryTheirTextsAndIds()
    {
        struct SItem {
            const char* pszMenu;
            int nId;
            const char* pszText;
        };
        const SItem kItems[] = {
            {"Communication", 32779, "Open..."},
            {"Communication", 32780, "Close"},
            {"Communication", 32803, "Reset Device..."},
            {"Communication", 32834, "Reconnect Automatically"},
            {"Display", 32775, "Status"},
            {"Display", 57653, "S&plit"},
            {"Display", 32799, "Zero Offset"},
            {"Display", 32771, "Channel 1"},
            {"Display", 32772, "Channel 2"},
            {"Display", 32776, "Real time"},
            {"Display", 32773, "Statistics"},
            {"Display", 32778, "Histogram"},
            {"Display", 32787, "Histogram 3D"},
            {"Display", 32774, "Graphic"},
            {"Display/Ratio", 32807, "Channel 1 / Channel 2"},
            {"Display/Ratio", 32808, "Channel 2 / Channel 1"},
            {"Acquisition", 32784, "Channel 1"},
            {"Acquisition", 32786, "Channel 2"},
            {"Acquisition", 32785, "Both"},
            {"Acquisition", 32832, "Synchronous Acquisition"},
            {"Layout", 57601, "Load Layout"},
            {"Layout", 57604, "Save Layout"},
            {"Layout", 57604, "Save Layout As..."},
            {"Layout", 57616, "Recent Layout"},
            {"Help", 57664, "&About Application..."},
            {"Help", 32804, "About Device..."},
            {"Help", 32802, "Check for Updates..."},
        };
        QStringList menuTitles;
        for (QAction* pMenu : Frame().menuBar()->actions()) {
            menuTitles << pMenu->text();
        }
        QCOMPARE(menuTitles,
                 QStringList({"Communication", "Display", "Acquisition", "Layout", "Help"}));
        // Every item as "menu/submenu|id|text".
        QStringList shown;
        // A std::function is needed because the lambda calls itself through the captured
        // reference; a submenu extends the path, giving "Display/Ratio".
        const std::function<void(const QString&, QMenu*)> list = [&](const QString& strPath,
                                                                     QMenu* pMenu) {
            for (QAction* pAction : pMenu->actions()) {
                if (pAction->menu() != nullptr) {
                    list(strPath + "/" + pAction->text(), pAction->menu());
                } else {
                    shown << QString("%1|%2|%3")
                                 .arg(strPath)
                                 .arg(pAction->data().toInt())
                                 .arg(pAction->text());
                }
            }
        };
        for (QAction* pMenu : Frame().menuBar()->actions()) {
            list(pMenu->text(), pMenu->menu());
        }
        for (const SItem& item : kItems) {
            const QString strItem =
                QString("%1|%2|%3").arg(item.pszMenu).arg(item.nId).arg(item.pszText);
            QVERIFY2(shown.contains(strItem), qPrintable(strItem));
        }
        // The unit's items, then the network services, apart.
        QStringList communication;
        // The first menu-bar action is Communication, as the title comparison above fixes;
        // separators are written as "-" so their places are checked as well.
        for (QAction* pAction : Frame().menuBar()->actions().first()->menu()->actions()) {
            communication << (pAction->isSeparator() ? "-" : pAction->text());
        }
        QCOMPARE(communication,
                 QStringList({"Open...", "Close", "Reset Device...", "-", "Reconnect Automatically",
                              "-", "Remote Interface (SCPI)", "MQTT Publishing..."}));
        // No menu item, key or button reaches the capture replay.
        QVERIFY(Frame().Actions().Action(ID_REPLAY_CAPTURE) == nullptr);
    }

    void keysReachTheirCommands()
    {
        struct SKey {
            int nId;
            QKeySequence key;
        };
        const SKey kKeys[] = {
            {57600, QKeySequence("Ctrl+N")}, {57601, QKeySequence("Ctrl+O")},
            {57603, QKeySequence("Ctrl+S")}, {57607, QKeySequence("Ctrl+P")},
            {57643, QKeySequence("Ctrl+Z")}, {57643, QKeySequence("Alt+Backspace")},
            {57635, QKeySequence("Ctrl+X")}, {57635, QKeySequence("Shift+Del")},
            {57634, QKeySequence("Ctrl+C")}, {57634, QKeySequence("Ctrl+Ins")},
            {57637, QKeySequence("Ctrl+V")}, {57637, QKeySequence("Shift+Ins")},
            {57680, QKeySequence("F6")},     {57681, QKeySequence("Shift+F6")},
        };
        // Each entry only needs its key to be among the action's shortcuts, so one id can carry
        // several keys, such as 57643 with Ctrl+Z and Alt+Backspace.
        for (const SKey& key : kKeys) {
            const QAction* pAction = Frame().Actions().Action(key.nId);
            QVERIFY(pAction != nullptr);
            QVERIFY2(pAction->shortcuts().contains(key.key), qPrintable(key.key.toString()));
        }
        // These are the four ids that carry two keys each in the table above; all start disabled.
        for (int nEdit : {57643, 57635, 57634, 57637}) {
            QVERIFY(!Frame().Actions().Action(nEdit)->isEnabled());
        }
    }

    void displayCommandsGoToTheActivePane()
    {
        // The frame's central widget is the pane grid, and commands act on whichever pane it holds
        // as active.
        auto* pGrid = qobject_cast<CPaneGrid*>(Frame().centralWidget());
        QVERIFY(pGrid != nullptr);
        const auto* pView = qobject_cast<CZentrixView*>(pGrid->ActivePane());
        QVERIFY(pView != nullptr);

        Run(ID_CHANNEL_2);
        QCOMPARE(pView->m_pChannel, &theChannel2);
        Run(ID_STATISTICS);
        QCOMPARE(pView->m_nMode, int(CZentrixView::Statistics));
    }

    void splitPanesStartOnChannel1InRealTime()
    {
        auto* pGrid = qobject_cast<CPaneGrid*>(Frame().centralWidget());
        Run(ID_CHANNEL_2);
        Run(ID_STATISTICS);

        // Starts split tracking; the move followed by a click at the grid's middle then splits
        // both ways, giving a 2 by 2 grid.
        Run(ID_WINDOW_SPLIT);
        const QPoint click(pGrid->width() / 2, pGrid->height() / 2);
        QTest::mouseMove(pGrid, click);
        QTest::mouseClick(pGrid, Qt::LeftButton, {}, click);

        const std::vector<QWidget*> panes = pGrid->Panes();
        QCOMPARE(panes.size(), size_t{4});
        // The pane that was split stays first in the list and keeps the channel and mode set just
        // before the split.
        const auto* pSplitFrom = qobject_cast<CZentrixView*>(panes[0]);
        QCOMPARE(pSplitFrom->m_pChannel, &theChannel2);
        QCOMPARE(pSplitFrom->m_nMode, int(CZentrixView::Statistics));
        // The three new panes ignore the first pane's settings and start on channel 1 in real-time
        // mode.
        for (size_t i = 1; i < panes.size(); ++i) {
            const auto* pView = qobject_cast<CZentrixView*>(panes[i]);
            QCOMPARE(pView->m_pChannel, &theChannel1);
            QCOMPARE(pView->m_nMode, int(CZentrixView::RealTime));
        }
    }

    void commandStatesWhileClosed()
    {
        // One tick passes first, so any state the frame sets on its status tick is in place before
        // it is read.
        WaitForStatusTick();
        const CCommandActions& actions = Frame().Actions();
        QVERIFY(actions.Action(ID_COMM_OPEN)->isEnabled());
        QVERIFY(!actions.Action(ID_COMM_CLOSE)->isEnabled());
        QVERIFY(!actions.Action(ID_RESET_DEVICE)->isEnabled());
        QVERIFY(actions.Action(ID_STATUS)->isEnabled());
        QVERIFY(actions.Action(ID_ABOUT_DEVICE)->isEnabled());
        // The four acquisition commands are checkable toggles, and none is checked while nothing
        // records.
        for (int nId : {ID_ACQUISITION_CHANNEL_1, ID_ACQUISITION_CHANNEL_2, ID_ACQUISITION_BOTH,
                        ID_SYNCHRONOUS_ACQUISITION}) {
            QVERIFY(actions.Action(nId)->isCheckable());
            QVERIFY(!actions.Action(nId)->isChecked());
        }
        QCOMPARE(Frame().windowTitle(), QString("No Comm - Zentrix"));
        QCOMPARE(Pane(CFrameStatusBar::Connection), QString("Disconnected"));
        QCOMPARE(Frame().frameGeometry().size(), QSize(900, 700));
        // The icons are rendered at 32 pixels and compared as images.
        QCOMPARE(Frame().windowIcon().pixmap(32).toImage(),
                 CApplicationIcon::Load().pixmap(32).toImage());
        // Without a port named at start-up, building the window never runs the port dialog.
        QCOMPARE(m_pHarness->m_dialogs.m_nPortDialogRuns, 0);
    }

    void acquisitionWithoutAFileOrHeads()
    {
        // Expectations are queued before the command that shows them; channel 2 has no file, so it
        // is refused.
        Prompt().ExpectMessage("No file selected");
        Run(ID_ACQUISITION_CHANNEL_2);

        // Neither channel in use nor recording: both are tried, and both lack a file.
        Prompt().ExpectMessage("No file selected");
        Prompt().ExpectMessage("No file selected");
        Run(ID_ACQUISITION_BOTH);

        // Synchronous acquisition needs heads on both channels; here both carry kNoHead, so only
        // the message is shown, the notice dialog is not run and the toggle stays off.
        Prompt().ExpectMessage("Both channel must be connected");
        Run(ID_SYNCHRONOUS_ACQUISITION);
        QCOMPARE(m_pHarness->m_dialogs.m_nNoticeRuns, 0);
        QVERIFY(!Frame().Actions().Action(ID_SYNCHRONOUS_ACQUISITION)->isChecked());
    }

    void recordingOnOneChannelRefusesBoth()
    {
        // Channel 1 gets a head and a file in the harness folder, so recording can start; channel
        // 2 stays without a head.
        CTestHead(kEnergyHead).PlugInto(theChannel1);
        theChannel1.m_strFileName = m_pHarness->m_folder.filePath("ch1.txt").toStdString();
        Run(ID_ACQUISITION_CHANNEL_1);
        QVERIFY(Frame().Actions().Action(ID_ACQUISITION_CHANNEL_1)->isChecked());
        WaitForStatusTick();
        QCOMPARE(Pane(CFrameStatusBar::Recording), QString("REC"));

        // With channel 1 recording and channel 2 not, "Both" is refused and neither channel's
        // state changes.
        Prompt().ExpectMessage("Both channel must have the same state.");
        Run(ID_ACQUISITION_BOTH);
        QVERIFY(theChannel1.IsAcquiring());
        QVERIFY(!theChannel2.IsAcquiring());

        // Triggering the same command again stops the recording, and the REC pane empties on the
        // next tick.
        Run(ID_ACQUISITION_CHANNEL_1);
        QVERIFY(!Frame().Actions().Action(ID_ACQUISITION_CHANNEL_1)->isChecked());
        WaitForStatusTick();
        QCOMPARE(Pane(CFrameStatusBar::Recording), QString());
    }

    // While the remote interface listens, a pane of its own says where; it is gone while the
    // interface is off.
    void theRemotePaneSaysWhereTheInterfaceListens()
    {
        WaitForStatusTick();
        QCOMPARE(Pane(CFrameStatusBar::Remote), QString());

        // Port 0 lets the system pick a free port, so the test never clashes with a busy one;
        // Listen returns an empty string on success.
        SRemoteAddress anyFreePort;
        anyFreePort.nPort = 0;
        QCOMPARE(Frame().Remote().Service().Listen(anyFreePort), QString());
        // The address is read after listening, so it carries the port actually chosen.
        const QString strShown = "Remote: " + Frame().Remote().Service().Address();
        WaitForStatusTick();
        QCOMPARE(Pane(CFrameStatusBar::Remote), strShown);
        QLabel* pPane = nullptr;
        // Scans every label in the status bar and keeps the last one whose text matches, so the
        // same label can be checked again once it is hidden.
        for (QLabel* pLabel : Frame().StatusBar().findChildren<QLabel*>()) {
            pPane = pLabel->text() == strShown ? pLabel : pPane;
        }
        QVERIFY(pPane != nullptr && pPane->isVisible());

        Frame().Remote().Service().Close();
        WaitForStatusTick();
        QCOMPARE(Pane(CFrameStatusBar::Remote), QString());
        QVERIFY(!pPane->isVisible());
    }

    void recordingIntoAnUnwritablePlaceIsRefused()
    {
        // The folder does not exist, so the file cannot be created and the start is refused.
        theChannel2.m_strFileName =
            m_pHarness->m_folder.filePath("no-such-folder/ch2.txt").toStdString();
        Prompt().ExpectMessage("File in use...");
        Run(ID_ACQUISITION_CHANNEL_2);
        QVERIFY(!Frame().Actions().Action(ID_ACQUISITION_CHANNEL_2)->isChecked());
    }

    void statusWhileClosedDoesNothing()
    {
        // The Status command is enabled while closed, but with no link it runs no status dialog.
        Run(ID_STATUS);
        QCOMPARE(m_pHarness->m_dialogs.m_nStatusRuns, 0);
    }

    void oneSampleShowsTrig1ForOneSecond_data()
    {
        QTest::addColumn<double>("startMs");
        QTest::newRow("after start") << 0.0;
        // The millisecond tick count wraps to 0 after 49.7 days, half-way through the second.
        QTest::newRow("across the tick wrap") << CManualClock::kTickWrapMs - 500.0;
    }
    void oneSampleShowsTrig1ForOneSecond()
    {
        QFETCH(double, startMs);
        // Moves the harness clock to the row's start before anything is posted, so every later
        // time is measured from there.
        m_pHarness->m_clock.AdvanceMs(startMs);
        WaitForStatusTick();
        QCOMPARE(Pane(CFrameStatusBar::Trigger1), QString());
        QCOMPARE(Pane(CFrameStatusBar::Trigger2), QString());

        Frame().DeviceEvents().Post(EDeviceEvent::Sample1);
        WaitForStatusTick();
        QCOMPARE(Pane(CFrameStatusBar::Trigger1), QString("TRIG1"));
        QCOMPARE(Pane(CFrameStatusBar::Trigger2), QString());

        // The clock moves one status tick at a time, as it does for the program.
        int nShownMs = 0;
        // The 5000 ms cap ends the loop even if the pane never clears, and the QVERIFY2 below then
        // reports the time.
        while (Pane(CFrameStatusBar::Trigger1) == "TRIG1" && nShownMs < 5000) {
            m_pHarness->m_clock.AdvanceMs(CMainFrame::kStatusTimerMs);
            nShownMs += CMainFrame::kStatusTimerMs;
            WaitForStatusTick();
        }
        // TRIG1 must have been shown for between 1000 and 1100 ms of clock time, counted in steps
        // of kStatusTimerMs.
        QVERIFY2(nShownMs >= 1000 && nShownMs <= 1100, qPrintable(QString::number(nShownMs)));
    }

    // The sample at 0 ms lights TRIG1; the framing error at 500 ms marks both panes with "!" but
    // restarts only the second pane's second. At 1001 ms TRIG1 clears while "!TRIG2" stays, and it
    // clears at 1501 ms, 1001 ms after the error.
    void framingErrorMarksBothPanesAndRenewsOnlyTheSecond()
    {
        Frame().DeviceEvents().Post(EDeviceEvent::Sample1);
        WaitForStatusTick();
        m_pHarness->m_clock.AdvanceMs(500);
        Frame().DeviceEvents().Post(EDeviceEvent::FramingError);
        WaitForStatusTick();
        QCOMPARE(Pane(CFrameStatusBar::Trigger1), QString("!TRIG1"));
        QCOMPARE(Pane(CFrameStatusBar::Trigger2), QString("!TRIG2"));

        m_pHarness->m_clock.AdvanceMs(501);  // 1001 ms after the sample
        WaitForStatusTick();
        QCOMPARE(Pane(CFrameStatusBar::Trigger1), QString());
        QCOMPARE(Pane(CFrameStatusBar::Trigger2), QString("!TRIG2"));

        m_pHarness->m_clock.AdvanceMs(500);  // 1001 ms after the framing error
        WaitForStatusTick();
        QCOMPARE(Pane(CFrameStatusBar::Trigger2), QString());
    }

    void framingErrorsShowEvenWhenSamplesCameInTheSameTick()
    {
        WaitForStatusTick();
        // All four events are posted before one tick; the framing error still marks both panes
        // although later samples arrive in the same tick.
        for (EDeviceEvent event : {EDeviceEvent::Sample1, EDeviceEvent::FramingError,
                                   EDeviceEvent::Sample2, EDeviceEvent::Sample1}) {
            Frame().DeviceEvents().Post(event);
        }
        WaitForStatusTick();
        QCOMPARE(Pane(CFrameStatusBar::Trigger1), QString("!TRIG1"));
        QCOMPARE(Pane(CFrameStatusBar::Trigger2), QString("!TRIG2"));

        // One tick later than a second after all four events, both panes have cleared.
        m_pHarness->m_clock.AdvanceMs(1001);
        WaitForStatusTick();
        QCOMPARE(Pane(CFrameStatusBar::Trigger1), QString());
        QCOMPARE(Pane(CFrameStatusBar::Trigger2), QString());
    }

    void lostLinkAndFailedRecordingsAreToldOnceEach()
    {
        // Without looking for the unit by itself, the window says it has gone.
        Run(ID_RECONNECT_AUTOMATICALLY);
        // Triggering the toggle turns automatic reconnection off, so a lost link is only reported.
        QVERIFY(!Frame().Actions().Action(ID_RECONNECT_AUTOMATICALLY)->isChecked());
        Frame().DeviceEvents().Post(EDeviceEvent::RecordingFailed2);
        Frame().DeviceEvents().Post(EDeviceEvent::LinkLost);
        // Two LinkLost events in a row still yield a single link-lost notice, as the three
        // expectations below show.
        Frame().DeviceEvents().Post(EDeviceEvent::LinkLost);
        Frame().DeviceEvents().Post(EDeviceEvent::RecordingFailed1);
        Prompt().ExpectNotice(kLinkLostText);
        Prompt().ExpectNotice("Recording on channel 1 stopped: the file could not be written.");
        Prompt().ExpectNotice("Recording on channel 2 stopped: the file could not be written.");
        WaitForStatusTick();
        WaitForStatusTick();
        QCOMPARE(Pane(CFrameStatusBar::Connection), QString("Disconnected"));
        QCOMPARE(Frame().windowTitle(), QString("No Comm - Zentrix"));
    }

    void connectedTimeShowsHoursWithinTheDay_data()
    {
        QTest::addColumn<uint>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("start") << 0u << "Connected : 00:00:00";
        QTest::newRow("59 s") << 59u << "Connected : 00:00:59";
        // Hours are taken within the day: 86399 s is 23:59:59, 86400 s starts again at 00:00:00,
        // and 90000 s, 86400 + 3600, shows 01:00:00.
        QTest::newRow("last second of the day") << 86399u << "Connected : 23:59:59";
        QTest::newRow("a day") << 86400u << "Connected : 00:00:00";
        QTest::newRow("25 hours") << 90000u << "Connected : 01:00:00";
    }
    void connectedTimeShowsHoursWithinTheDay()
    {
        QFETCH(uint, seconds);
        QFETCH(QString, text);
        // A static function, so it is checked directly without any window.
        QCOMPARE(CFrameStatusBar::ConnectedText(seconds), text);
    }

    void captureReplayFeedsChannelsAndLogsEachPair()
    {
        // The capture is written into the harness's scratch folder.
        const QString strCapture = m_pHarness->m_folder.filePath("capture.bin");
        {
            // A channel-1 pair, a channel-2 pair, a pair of neither, and an odd byte left over.
            std::ofstream capture(strCapture.toStdString(), std::ios::binary);
            const char bytes[] = {'\x41', '\x02', '\xC1', '\x82', '\x00', '\x00', '\x41'};
            capture.write(bytes, sizeof bytes);
        }
        // The open-file dialog of the harness answers with this path when the replay asks for a
        // capture.
        m_pHarness->m_files.m_strOpenPath = strCapture;
        // The replay's time origin is the last showing of the Acquisition menu.
        QMenu* pAcquisitionMenu = Frame().menuBar()->actions().at(2)->menu();
        pAcquisitionMenu->popup({0, 0});
        pAcquisitionMenu->hide();
        // With 2500 ms since the menu was shown, every logged line starts with the time 2.5.
        m_pHarness->m_clock.AdvanceMs(2500);
        Frame().OnReplayCapture();

        // The log goes to the path the harness reports, not next to the capture.
        QFile log(QString::fromStdString(m_pHarness->CaptureLogPath()));
        QVERIFY(log.open(QIODevice::ReadOnly));
        // Every line ends with CR LF, like every other file the program writes.
        QStringList lines = QString(log.readAll()).split("\r\n");
        // After splitting, the last element is empty only if the file ends with CR LF; three lines
        // remain, one per pair, and the leftover odd byte logs nothing.
        QCOMPARE(lines.takeLast(), QString());
        QCOMPARE(lines.size(), 3);
        // Each line holds the time, then two tab-separated fields that each end in a digit in
        // parentheses; the two digits joined give that pair's flags.
        const QRegularExpression kLine(R"(^2\.5\t[^\s()]+\((\d)\)\t[^\s()]+\((\d)\)$)");
        const QStringList kFlags = {"10", "01", "00"};
        for (int i = 0; i < lines.size(); ++i) {
            const QRegularExpressionMatch match = kLine.match(lines[i]);
            QVERIFY2(match.hasMatch(), qPrintable(lines[i]));
            QCOMPARE(match.captured(1) + match.captured(2), kFlags[i]);
        }
        WaitForStatusTick();
        // After the replay, the trigger-1 pane shows the "!" marking, as it does after a framing
        // error in the tests above.
        QCOMPARE(Pane(CFrameStatusBar::Trigger1), QString("!TRIG1"));
    }

    void replayCancelledDoesNothing()
    {
        // No capture path has been given to the harness's open-file dialog, so the replay is
        // cancelled and writes no log.
        Frame().OnReplayCapture();
        QVERIFY(!QFile::exists(QString::fromStdString(m_pHarness->CaptureLogPath())));
    }

    void pauseKeepsTheWindowWorkingUnderTheWaitCursor()
    {
        int nTicks = 0;
        QCursor cursorDuringPause;
        QTimer ticker;
        // Each tick records the override cursor in force at that moment; ticks can only run if the
        // pause keeps processing events.
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            ++nTicks;
            cursorDuringPause = *QApplication::overrideCursor();
        });
        // At 10 ms per tick, a 200 ms pause leaves room for far more than the five ticks required
        // below.
        ticker.start(10);
        m_pHarness->m_pause.Pause(200);
        QVERIFY(nTicks >= 5);
        QCOMPARE(cursorDuringPause.shape(), Qt::WaitCursor);
        // Once the pause ends, no override cursor is left behind.
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    void portOnTheCommandLineThatCannotOpenLeavesTheProgramUp()
    {
        const std::string strPort = "/nonexistent/ttyKelvra";
        // Opening the same path directly gives the exact error text the frame should report.
        ComAccess probe;
        probe.Open(ComAccess::DevicePath(strPort), ComAccess::kBaudRate);
        m_pHarness.reset();  // one window at a time: it owns the channels' event sink
        m_pHarness = std::make_unique<CFrameHarness>(strPort);

        // The expectation is queued before OnCommOpen, which shows the message.
        Prompt().ExpectMessage(probe.ErrorText());
        Frame().OnCommOpen();
        // The title names the port given at start-up even though opening it failed.
        QCOMPARE(Frame().windowTitle(), QString::fromStdString(strPort) + " - Zentrix");
        // A port given at start-up means no port dialog is run.
        QCOMPARE(m_pHarness->m_dialogs.m_nPortDialogRuns, 0);
        WaitForStatusTick();
        QCOMPARE(Pane(CFrameStatusBar::Connection), QString("Disconnected"));
        QVERIFY(Frame().Actions().Action(ID_COMM_OPEN)->isEnabled());
    }

    // With no link open, close is accepted at once and returns true, and no prompt is queued.
    void closingWhileNotConnectedClosesAtOnce() { QVERIFY(Frame().close()); }
};

// Creates the application and runs every private slot in declaration order, with init and cleanup
// around each test function.
QTEST_MAIN(MainFrameTest)
#include "MainFrameTest.moc"
