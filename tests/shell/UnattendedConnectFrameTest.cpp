#include <QFile>
#include <QMessageBox>
#include <QTest>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "gui_support/UnitFrameTest.h"
#include "link/ComAccess.h"
#include "resources/DisplayText.h"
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
};

QTEST_MAIN(UnattendedConnectFrameTest)
#include "UnattendedConnectFrameTest.moc"
