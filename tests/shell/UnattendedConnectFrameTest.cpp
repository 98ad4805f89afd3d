#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "gui_support/UnitFrameTest.h"
#include "link/ComAccess.h"
#include "link/PromptText.h"
#include "link/SerialUnitPort.h"
#include "resources/DisplayText.h"
#include "session/StatusAfterConnect.h"
#include "sim/SimulatedUnit.h"
#include "support/QuietSimConfig.h"

// The main window in an unattended run (started with --status-file or --record), connecting
// to the simulated unit: nobody may be there to press OK, so what the connect sequence has to
// say stays on the screen as notices, and the run goes on by itself.
class UnattendedConnectFrameTest : public CUnitFrameTest {
    Q_OBJECT

private:
    qsizetype LinesOf(int nChannel) const { return ContentsOf(nChannel).count("\r\n"); }

private slots:
    void cleanup()
    {
        QVERIFY(Prompt().AllShown());
        EndTheRun();
    }

    // A flaky start: the unit's second input does not answer the first status request. The
    // run tries again after a pause, connects, and records, with the notices left open.
    void aUnitThatDoesNotAnswerAtFirstIsTriedAgainAndRecorded()
    {
        kelvra::CSimConfig config = QuietSimConfig(3004, 3005);
        config.m_faults.m_statusReply[1] = kelvra::EReplyFault::Missing;
        m_pUnit = std::make_unique<kelvra::CSimulatedUnit>(config);
        const std::string strPort = m_pUnit->Start();
        m_pHarness = std::make_unique<CFrameHarness>(strPort);
        Frame().SetUnattended(true);
        Frame().SetRecordAfterConnect(true);
        theChannel1.m_strFileName = FileOf(1);
        theChannel2.m_strFileName = FileOf(2);

        const std::string strRetry = "Trying to connect to " + strPort + " again.";
        Prompt().ShowBoxesOver(&Frame());
        Prompt().ExpectNotice(CLinkSequences::kStatusErrorText,
                              [this] { m_pUnit->SetFaults(kelvra::CSimFaults{}); });
        Prompt().ExpectNotice(strRetry);
        Frame().OnCommOpen();
        QVERIFY(Prompt().AllShown());
        QVERIFY(theComPort.IsOpen());
        const std::vector<std::string> commands = m_pUnit->ReceivedCommands();
        QCOMPARE(std::count(commands.begin(), commands.end(), std::string("*VER")), 2);
        QVERIFY(theChannel1.IsAcquiring() && theChannel2.IsAcquiring());
        QTRY_VERIFY(LinesOf(1) > 10 && LinesOf(2) > 10);
        QVERIFY(IsOpenBox(CLinkSequences::kStatusErrorText));
        QVERIFY(IsOpenBox(strRetry));
    }

    // The unit is plugged in only after the start: the port named is waited for, said once,
    // and the unit connected and recorded once it appears.
    void aPortThatAppearsLaterIsWaitedForAndRecorded()
    {
        const std::string strLink = QDir::temp().filePath("zentrix-late-%1")
                                        .arg(QCoreApplication::applicationPid())
                                        .toStdString();
        ComAccess probePort;
        CSerialUnitPort probe(probePort);
        QVERIFY(!probe.OpenNamed(strLink));
        const std::string strWait = probe.ErrorText() + "\nWaiting for " + strLink + " to appear.";
        probe.Close();
        m_pHarness = std::make_unique<CFrameHarness>(strLink);
        Frame().SetUnattended(true);
        Frame().SetRecordAfterConnect(true);
        theChannel1.m_strFileName = FileOf(1);
        theChannel2.m_strFileName = FileOf(2);
        kelvra::CSimConfig config = QuietSimConfig(3004, 3005);
        config.m_strStableLink = strLink;
        QTimer::singleShot(2500, &Frame(), [&] {
            m_pUnit = std::make_unique<kelvra::CSimulatedUnit>(config);
            m_pUnit->Start();
        });

        Prompt().ShowBoxesOver(&Frame());
        Prompt().ExpectNotice(strWait);
        Frame().OnCommOpen();
        QVERIFY(Prompt().AllShown());
        QVERIFY(theComPort.IsOpen());
        QVERIFY(theChannel1.IsAcquiring() && theChannel2.IsAcquiring());
        QTRY_VERIFY(LinesOf(1) > 10 && LinesOf(2) > 10);
    }

    // A head record that does not come: its channel keeps none, so --record starts no file
    // there (one would hold only a header), says so once, and records the other.
    void aChannelWhoseHeadRecordDidNotComeIsNotRecorded()
    {
        kelvra::CSimConfig config = QuietSimConfig(3004, 3005);
        config.m_faults.m_connectorReply[0] = kelvra::EReplyFault::Missing;
        m_pUnit = std::make_unique<kelvra::CSimulatedUnit>(config);
        m_pHarness = std::make_unique<CFrameHarness>(m_pUnit->Start());
        Frame().SetUnattended(true);
        Frame().SetRecordAfterConnect(true);
        theChannel1.m_strFileName = FileOf(1);
        theChannel2.m_strFileName = FileOf(2);

        Prompt().ShowBoxesOver(&Frame());
        Prompt().ExpectNotice(CLinkSequences::kConnectorErrorText);
        Prompt().ExpectNotice(PromptText(CStatusAfterConnect::kHeadUnreadText, 1));
        Frame().OnCommOpen();
        QVERIFY(Prompt().AllShown());
        QVERIFY(!theChannel1.IsAcquiring());
        QVERIFY(!QFile::exists(QString::fromStdString(FileOf(1))));
        QVERIFY(theChannel2.IsAcquiring());
        QTRY_VERIFY(LinesOf(2) > 10);
    }
};

QTEST_MAIN(UnattendedConnectFrameTest)
#include "UnattendedConnectFrameTest.moc"
