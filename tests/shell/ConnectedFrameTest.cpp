/*
 * Drives the main window against a simulated unit, as a run with `--simulate` would. initTestCase
 * starts the unit, builds a harness on its device path, moves the manual clock to just before the
 * tick count wraps, then connects. Small helpers trigger actions by id, read status-bar panes and
 * action states, and slice the unit's received commands after a recorded mark. The test slots run
 * in declaration order and share one connection, the clock and the scripted dialogs' counters, so
 * each one depends on the state the earlier ones left. After every slot, cleanup checks that each
 * expected prompt was shown.
 */
#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <memory>

#include "gui_support/FrameHarness.h"
#include "link/ComAccess.h"
#include "resources/Resource.h"
#include "shell/FrameStatusBar.h"
#include "sim/SimulatedUnit.h"

using namespace Resource;

// The main window connected to the simulated unit (a power head on channel 1, an energy head
// on channel 2), as `zentrix --simulate` runs it. The test functions run in order on one
// connection, which the last ones close.
class ConnectedFrameTest : public QObject {
    Q_OBJECT

private:
    kelvra::CSimulatedUnit m_unit;
    std::unique_ptr<CFrameHarness> m_pHarness;

    CMainFrame& Frame() { return m_pHarness->m_frame; }
    CRecordingPrompt& Prompt() { return m_pHarness->m_prompt; }
    // Triggers the action as a menu or toolbar would, through the frame's action table.
    void Run(int nId) { Frame().Actions().Action(nId)->trigger(); }
    QString Pane(CFrameStatusBar::EPane pane) { return Frame().StatusBar().PaneText(pane); }
    bool IsEnabled(int nId) { return Frame().Actions().Action(nId)->isEnabled(); }
    bool IsChecked(int nId) { return Frame().Actions().Action(nId)->isChecked(); }
    void WaitForStatusTick() { m_pHarness->WaitForStatusTick(); }
    // The unit's commands since the mark, as the unit received them.
    std::vector<std::string> CommandsSince(size_t nMark)
    {
        const std::vector<std::string> commands = m_unit.ReceivedCommands();
        // The mark is clamped to the list's size, so a mark past the end gives an empty list
        // instead of an iterator beyond it.
        return {commands.begin() + static_cast<long>(std::min(nMark, commands.size())),
                commands.end()};
    }

private slots:
    void initTestCase()
    {
        const std::string strPath = m_unit.Start();
        m_pHarness = std::make_unique<CFrameHarness>(strPath);
        // The PC has been up for 49.7 days less ten seconds: the millisecond tick count wraps
        // to 0 while the tests below run.
        m_pHarness->m_clock.AdvanceMs(CManualClock::kTickWrapMs - 10000.0);
        // Connecting also runs the status dialog once, as after-connect, which the first test
        // checks.
        Frame().OnCommOpen();
        QVERIFY(theComPort.IsOpen());
    }
    // Fails a slot that announced a message or question with ExpectMessage or ExpectQuestion which
    // the program never showed.
    void cleanup() { QVERIFY(Prompt().AllShown()); }

    void connectsIdentifiesAndStreams()
    {
        QCOMPARE(Frame().windowTitle(), QString::fromStdString(m_unit.SlavePath()) + " - Zentrix");
        QCOMPARE(m_pHarness->m_dialogs.m_nStatusRuns, 1);
        QVERIFY(m_pHarness->m_dialogs.m_bLastStatusAfterConnect);
        QVERIFY(theChannel1.IsActive());
        QVERIFY(theChannel2.IsActive());

        // Waited for, because the trigger panes change only once the unit's streams arrive.
        QTRY_COMPARE(Pane(CFrameStatusBar::Trigger1), QString("TRIG1"));
        QTRY_COMPARE(Pane(CFrameStatusBar::Trigger2), QString("TRIG2"));
        // The clock has not moved since connecting, so the connected time still reads zero.
        QCOMPARE(Pane(CFrameStatusBar::Connection), QString("Connected : 00:00:00"));
    }

    void commandStatesWhileConnected()
    {
        WaitForStatusTick();
        QVERIFY(!IsEnabled(ID_COMM_OPEN));
        QVERIFY(IsEnabled(ID_COMM_CLOSE));
        QVERIFY(IsEnabled(ID_RESET_DEVICE));
        QVERIFY(IsEnabled(ID_STATUS));
        for (int nId : {ID_ACQUISITION_CHANNEL_1, ID_ACQUISITION_CHANNEL_2, ID_ACQUISITION_BOTH,
                        ID_SYNCHRONOUS_ACQUISITION}) {
            QVERIFY(!IsChecked(nId));
        }
    }

    void connectedTimeRunsThroughTheTickWrap()
    {
        // One status tick at a time, as the program sees the clock: every second shows once,
        // in order.
        QStringList shown;
        // The loop moves the clock 20000 ms in status-timer steps, crossing the tick wrap 10000 ms
        // in; starting from 00:00:00 it must show 00:00:00 to 00:00:20, 21 distinct texts.
        for (int nMs = 0; nMs < 20000; nMs += CMainFrame::kStatusTimerMs) {
            m_pHarness->m_clock.AdvanceMs(CMainFrame::kStatusTimerMs);
            WaitForStatusTick();
            const QString text = Pane(CFrameStatusBar::Connection);
            if (shown.isEmpty() || shown.back() != text) {
                shown.append(text);
            }
        }
        QCOMPARE(shown.size(), 21);
        for (int nSecond = 0; nSecond <= 20; ++nSecond) {
            QCOMPARE(shown[nSecond],
                     QString("Connected : 00:00:%1").arg(nSecond, 2, 10, QChar('0')));
        }
    }

    void connectedTimeWrapsAfterADay()
    {
        // Unsigned 32-bit subtraction gives the time since connecting even though the tick count
        // wrapped in the previous test.
        const uint32_t dwConnectedMs =
            m_pHarness->m_clock.TickCount() - Frame().LinkState().m_dwConnectTime;
        // Brings the connected time to 25 hours exactly; the pane shows 01:00:00, so the hours
        // wrap at 24.
        m_pHarness->m_clock.AdvanceMs(25.0 * 3600 * 1000 - dwConnectedMs);
        WaitForStatusTick();
        QCOMPARE(Pane(CFrameStatusBar::Connection), QString("Connected : 01:00:00"));
    }

    void bothRecordTogetherOrNotAtAll()
    {
        theChannel1.m_strFileName = m_pHarness->m_folder.filePath("ch1.txt").toStdString();
        theChannel2.m_strFileName = m_pHarness->m_folder.filePath("ch2.txt").toStdString();
        Run(ID_ACQUISITION_CHANNEL_1);
        QVERIFY(IsChecked(ID_ACQUISITION_CHANNEL_1));
        QVERIFY(!IsChecked(ID_ACQUISITION_BOTH));

        // With only channel 1 recording, Both is refused with this message and channel 2 stays
        // off.
        Prompt().ExpectMessage("Both channel must have the same state.");
        Run(ID_ACQUISITION_BOTH);
        QVERIFY(!IsChecked(ID_ACQUISITION_CHANNEL_2));

        // Once channel 2 records too, both channels share one state and Both shows checked.
        Run(ID_ACQUISITION_CHANNEL_2);
        QVERIFY(IsChecked(ID_ACQUISITION_BOTH));
        WaitForStatusTick();
        QCOMPARE(Pane(CFrameStatusBar::Recording), QString("REC"));

        // The unit's settings stay as they are while a recording runs.
        const size_t nMark = m_unit.ReceivedCommands().size();
        Prompt().ExpectMessage("Must stop acquisition\r\nbefore any modification.");
        Run(ID_STATUS);
        // The status count stays 1: the dialog did not open, and the empty command list shows
        // nothing reached the unit.
        QCOMPARE(m_pHarness->m_dialogs.m_nStatusRuns, 1);
        QVERIFY(CommandsSince(nMark).empty());

        Run(ID_ACQUISITION_BOTH);
        QVERIFY(!IsChecked(ID_ACQUISITION_CHANNEL_1));
        QVERIFY(!IsChecked(ID_ACQUISITION_CHANNEL_2));
    }

    void statusStopsAndRestartsTheStreams()
    {
        const size_t nMark = m_unit.ReceivedCommands().size();
        Run(ID_STATUS);
        // The second run since connecting, and the first not made by connecting.
        QCOMPARE(m_pHarness->m_dialogs.m_nStatusRuns, 2);
        QVERIFY(!m_pHarness->m_dialogs.m_bLastStatusAfterConnect);
        // Each channel's stream is stopped before both are started again, in this order.
        QTRY_COMPARE(CommandsSince(nMark),
                     (std::vector<std::string>{"*CS1", "*CS2", "*CA1", "*CA2"}));
    }

    void synchronousModeNeedsTheNoticeOnlyToSwitchOn()
    {
        CScriptedDialogs& dialogs = m_pHarness->m_dialogs;
        // Refusing the notice leaves synchronous mode off.
        dialogs.m_bAcceptNotice = false;
        Run(ID_SYNCHRONOUS_ACQUISITION);
        QCOMPARE(dialogs.m_nNoticeRuns, 1);
        QVERIFY(!IsChecked(ID_SYNCHRONOUS_ACQUISITION));

        dialogs.m_bAcceptNotice = true;
        Run(ID_SYNCHRONOUS_ACQUISITION);
        QCOMPARE(dialogs.m_nNoticeRuns, 2);
        QVERIFY(IsChecked(ID_SYNCHRONOUS_ACQUISITION));
        QCOMPARE(Frame().LinkState().m_bSynchronous.load(), 1);

        // Switching off asks for no notice; the count stays at 2.
        Run(ID_SYNCHRONOUS_ACQUISITION);
        QCOMPARE(dialogs.m_nNoticeRuns, 2);
        QVERIFY(!IsChecked(ID_SYNCHRONOUS_ACQUISITION));
    }

    void closingAnsweredNoStaysConnected()
    {
        Prompt().ExpectQuestion(kCloseWhileConnectedQuestion, false);
        // Answering No keeps the window, the open port and the live trigger panes.
        QVERIFY(!Frame().close());
        QVERIFY(Frame().isVisible());
        QVERIFY(theComPort.IsOpen());
        QTRY_COMPARE(Pane(CFrameStatusBar::Trigger1), QString("TRIG1"));
    }

    void closingAnsweredYesLetsTheUnitGoWithinTenSeconds()
    {
        const size_t nMark = m_unit.ReceivedCommands().size();
        Prompt().ExpectQuestion(kCloseWhileConnectedQuestion, true);
        QElapsedTimer elapsed;
        elapsed.start();
        QVERIFY(Frame().close());
        // Closing must let the unit go within ten seconds of the Yes.
        QVERIFY(elapsed.elapsed() < 10000);
        QVERIFY(!theComPort.IsOpen());
        // Both channels get their stop commands before the port closes.
        QTRY_COMPARE(CommandsSince(nMark), (std::vector<std::string>{"*CS1", "*CS2"}));
    }

    void cleanupTestCase()
    {
        // The harness, and with it the window and port, goes before the simulated unit stops.
        m_pHarness.reset();
        m_unit.Stop();
    }
};

QTEST_MAIN(ConnectedFrameTest)
#include "ConnectedFrameTest.moc"
