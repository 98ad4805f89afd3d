#include <QFile>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/StatusDlg.h"
#include "gui_support/UnitFrameTest.h"
#include "link/ComAccess.h"
#include "link/SerialUnitPort.h"
#include "resources/Resource.h"
#include "session/TerminationSignal.h"
#include "sim/SimulatedUnit.h"
#include "support/QuietSimConfig.h"

using namespace Resource;

// A stop signal (SIGTERM, SIGINT) that reaches the main window while it connects to the
// simulated unit: in a pause of the connect sequence, under the Status dialog, under a message
// box, in the pause before an unattended run tries again; and the window closed in a pause. The
// signal arrives through the event loop, so it is handled inside whatever nested loop the window is
// in. Wherever that is, the session ends there: the unit is let go, the recordings end with every
// line in their files, and nothing starts afterwards: no stream, no reader, no recording, no second
// attempt, no box. The window is wired to the signal as the program wires it.
class StopSignalFrameTest : public CUnitFrameTest {
    Q_OBJECT

private:
    std::unique_ptr<CTerminationSignal> m_pSignal;

    // The window on the unit, recording on both channels from each connection, as an
    // unattended run does.
    void StartTheUnit(const kelvra::CSimFaults& faults = {})
    {
        kelvra::CSimConfig config = QuietSimConfig(3004, 3005);
        config.m_faults = faults;
        m_pUnit = std::make_unique<kelvra::CSimulatedUnit>(config);
        m_pHarness = std::make_unique<CFrameHarness>(m_pUnit->Start());
        connect(m_pSignal.get(), &CTerminationSignal::received, &Frame(),
                &CMainFrame::OnEndSession);
        theChannel1.m_strFileName = FileOf(1);
        theChannel2.m_strFileName = FileOf(2);
        Frame().SetRecordAfterConnect(true);
    }

    // Acts once the unit has received the command: the window is then in the pause that
    // follows it.
    void OnceTheUnitHas(const std::string& command, const std::function<void()>& action)
    {
        auto* pWatch = new QTimer(&Frame());
        connect(pWatch, &QTimer::timeout, pWatch, [this, command, action, pWatch] {
            const std::vector<std::string> commands = m_pUnit->ReceivedCommands();
            if (std::find(commands.begin(), commands.end(), command) != commands.end()) {
                pWatch->stop();
                action();
            }
        });
        pWatch->start(2);
    }

    // The session ended where the signal (or the close) found it: the unit was let go last,
    // and nothing was started afterwards.
    void VerifyTheSessionEndedThere(int nConnections)
    {
        QVERIFY(Frame().HasSessionEnded());
        QVERIFY(!theComPort.IsOpen());
        QVERIFY(!theChannel1.IsAcquiring());
        QVERIFY(!theChannel2.IsAcquiring());
        // The port is closed: all the window wrote is on its way to the unit, in order.
        const auto lastTwo = [this] {
            const std::vector<std::string> commands = m_pUnit->ReceivedCommands();
            return commands.size() < 2
                       ? commands
                       : std::vector<std::string>(commands.end() - 2, commands.end());
        };
        QTRY_COMPARE(lastTwo(), (std::vector<std::string>{"*CS1", "*CS2"}));
        const std::vector<std::string> commands = m_pUnit->ReceivedCommands();
        const auto times = [&commands](const char* pszCommand) {
            return static_cast<int>(std::count(commands.begin(), commands.end(), pszCommand));
        };
        QCOMPARE(times("*VER"), nConnections);
        QCOMPARE(times("*CA1"), nConnections - 1);
        QCOMPARE(times("*CA2"), nConnections - 1);
    }

private slots:
    void initTestCase() { m_pSignal = std::make_unique<CTerminationSignal>(); }
    void cleanupTestCase() { m_pSignal.reset(); }
    void cleanup()
    {
        QVERIFY(Prompt().AllShown());
        EndTheRun();
    }

    void inAPauseOfTheConnectSequence_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("nSignal");
        QTest::newRow("version, SIGTERM") << "*VER" << SIGTERM;
        QTest::newRow("status 1, SIGINT") << "*ST1" << SIGINT;
        QTest::newRow("status 2, SIGTERM") << "*ST2" << SIGTERM;
        QTest::newRow("head record 1, SIGTERM") << "*CM1" << SIGTERM;
        QTest::newRow("head record 2, SIGINT") << "*CM2" << SIGINT;
    }
    void inAPauseOfTheConnectSequence()
    {
        QFETCH(QString, command);
        QFETCH(int, nSignal);
        StartTheUnit();
        OnceTheUnitHas(command.toStdString(), [nSignal] { std::raise(nSignal); });
        Frame().OnCommOpen();
        VerifyTheSessionEndedThere(1);
        QCOMPARE(m_pHarness->m_dialogs.m_nStatusRuns, 0);
        QVERIFY(!QFile::exists(QString::fromStdString(FileOf(1))));
        QVERIFY(!QFile::exists(QString::fromStdString(FileOf(2))));
    }

    // The window's close request is no user input, which the pauses hold back: it comes in
    // the pause, and the session ends there as on a signal, once the user agrees.
    void closingTheWindowInAPauseOfTheConnectSequence()
    {
        StartTheUnit();
        Prompt().ExpectQuestion(kCloseWhileConnectedQuestion, true);
        OnceTheUnitHas("*ST2", [this] { QVERIFY(Frame().close()); });
        Frame().OnCommOpen();
        VerifyTheSessionEndedThere(1);
        QCOMPARE(m_pHarness->m_dialogs.m_nStatusRuns, 0);
        QVERIFY(!QFile::exists(QString::fromStdString(FileOf(1))));
    }

    // As under "zentrix --simulate" after the connection: the Status dialog waits for the user.
    void underTheStatusDialog()
    {
        StartTheUnit();
        bool bClosedByTheEnd = false;
        m_pHarness->m_dialogs.m_runStatus = [&](int bSynchronous, bool bAfterConnect) {
            CStatusDlg dialog(theChannel1, theChannel2, m_pHarness->StatusDlgServices(), &Frame());
            QTimer::singleShot(0, &dialog, [] { std::raise(SIGTERM); });
            QTimer::singleShot(CRecordingPrompt::kLongestModalBoxMs, &dialog, &QDialog::accept);
            const CLinkSequences::SStatusChoice choice = dialog.Run(bSynchronous, bAfterConnect);
            bClosedByTheEnd = dialog.result() == QDialog::Rejected;
            return choice;
        };
        Frame().OnCommOpen();
        QVERIFY(bClosedByTheEnd);
        VerifyTheSessionEndedThere(1);
        QVERIFY(!QFile::exists(QString::fromStdString(FileOf(1))));
    }

    // Recording, then "Reset Device...": the unit's head record on channel 1 does not come, and
    // its message box waits for OK when the signal arrives. The recordings keep every line
    // they had; no second box follows.
    void underAMessageBoxWhileRecording()
    {
        StartTheUnit();
        Frame().OnCommOpen();
        QVERIFY(theChannel1.IsAcquiring() && theChannel2.IsAcquiring());
        QTRY_VERIFY(ContentsOf(1).count("\r\n") > 10 && ContentsOf(2).count("\r\n") > 10);
        kelvra::CSimFaults noHeadRecord1;
        noHeadRecord1.m_connectorReply[0] = kelvra::EReplyFault::Missing;
        m_pUnit->SetFaults(noHeadRecord1);
        theChannel1.FlushAcquisitionFile();
        theChannel2.FlushAcquisitionFile();
        const QByteArray recorded1 = ContentsOf(1);
        const QByteArray recorded2 = ContentsOf(2);

        Prompt().ShowBoxesOver(&Frame());
        Prompt().ExpectQuestion(CLinkSequences::kResetQuestion, true);
        Prompt().ExpectMessage(CLinkSequences::kConnectorErrorText, [this] {
            std::raise(SIGTERM);
            QVERIFY(QTest::qWaitFor([this] { return Frame().HasSessionEnded(); }));
        });
        m_pHarness->Run(ID_RESET_DEVICE);
        VerifyTheSessionEndedThere(2);
        for (const auto& [nChannel, recorded] :
             {std::pair{1, recorded1}, std::pair{2, recorded2}}) {
            const QByteArray contents = ContentsOf(nChannel);
            QVERIFY(contents.startsWith(recorded));
            QCOMPARE(contents.count("Real Time Acquisiton"), 1);
            QVERIFY(contents.endsWith("\r\n"));
        }
    }

    // An unattended run whose unit does not answer in full waits before it tries again; a
    // signal in that wait ends the run there.
    void inTheWaitBeforeAnUnattendedRunTriesAgain()
    {
        kelvra::CSimFaults noStatus2;
        noStatus2.m_statusReply[1] = kelvra::EReplyFault::Missing;
        StartTheUnit(noStatus2);
        Frame().SetUnattended(true);
        Prompt().ExpectNotice(CLinkSequences::kStatusErrorText);
        Prompt().ExpectNotice("Trying to connect to " + m_pUnit->SlavePath() + " again.",
                              [] { std::raise(SIGINT); });
        Frame().OnCommOpen();
        VerifyTheSessionEndedThere(1);
        QVERIFY(!QFile::exists(QString::fromStdString(FileOf(1))));
    }
};

QTEST_MAIN(StopSignalFrameTest)
#include "StopSignalFrameTest.moc"
