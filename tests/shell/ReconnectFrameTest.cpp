#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include <functional>
#include <memory>
#include <string>

#include "gui_support/FrameHarness.h"
#include "link/ComAccess.h"
#include "resources/Resource.h"
#include "shell/FrameStatusBar.h"
#include "shell/ReconnectPreference.h"
#include "sim/SimulatedUnit.h"
#include "support/QuietSimConfig.h"

using namespace Resource;

// The main window recording from the simulated unit when the unit drops out: it looks for the
// unit once a second (the test moves the window's clock a second at a time) at the stable link
// it was opened by, as a USB adapter's /dev/serial/by-id/ link.
class ReconnectFrameTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_linkFolder;
    std::unique_ptr<kelvra::CSimulatedUnit> m_pUnit;
    std::unique_ptr<CFrameHarness> m_pHarness;

    CMainFrame& Frame() { return m_pHarness->m_frame; }
    CRecordingPrompt& Prompt() { return m_pHarness->m_prompt; }
    QString Link() const { return m_linkFolder.filePath("usb-Kelvra_Unit_ZX0042-if00"); }
    std::string FileOf(int nChannel) const
    {
        return m_pHarness->m_folder.filePath(QString("ch%1.txt").arg(nChannel)).toStdString();
    }
    QStringList LinesOf(int nChannel) const
    {
        QFile file(QString::fromStdString(FileOf(nChannel)));
        file.open(QIODevice::ReadOnly);
        return QString::fromLatin1(file.readAll()).split("\r\n", Qt::SkipEmptyParts);
    }

    // Connected through the link, both channels recording.
    void RecordFromTheUnit()
    {
        kelvra::CSimConfig config = QuietSimConfig(3004, 3005);
        config.m_strStableLink = Link().toStdString();
        m_pUnit = std::make_unique<kelvra::CSimulatedUnit>(config);
        m_pUnit->Start();
        m_pHarness = std::make_unique<CFrameHarness>(Link().toStdString());
        Frame().OnCommOpen();
        QVERIFY(theComPort.IsOpen());
        theChannel1.m_strFileName = FileOf(1);
        theChannel2.m_strFileName = FileOf(2);
        m_pHarness->Run(ID_ACQUISITION_BOTH);
        QVERIFY(m_pHarness->IsChecked(ID_ACQUISITION_BOTH));
        QTRY_VERIFY(LinesOf(1).size() > 5 && LinesOf(2).size() > 5);
    }

    // The unit drops out for the time given and comes back to stay.
    void DropOut(double dSeconds)
    {
        kelvra::CSimFaults dropOut;
        dropOut.m_nDropOutAfterBytes = 1001;
        dropOut.m_dDropOutSeconds = dSeconds;
        m_pUnit->SetFaults(dropOut);
        QTRY_COMPARE(m_pUnit->DropOuts(), 1);
        m_pUnit->SetFaults(kelvra::CSimFaults{});
    }

    // Moves the window's clock a second at a time until the condition holds.
    bool SecondsPassUntil(const std::function<bool()>& condition)
    {
        QElapsedTimer elapsed;
        elapsed.start();
        while (!condition() && elapsed.elapsed() < 20000) {
            SecondsPass(1);
            QTest::qWait(100);
        }
        return condition();
    }
    void SecondsPass(int nSeconds)
    {
        for (int n = 0; n < nSeconds; ++n) {
            m_pHarness->m_clock.AdvanceSeconds(1);
            m_pHarness->WaitForStatusTick();
        }
    }

private slots:
    void cleanup()
    {
        QVERIFY(Prompt().AllShown());
        theChannel1.StopAcquisition();
        theChannel2.StopAcquisition();
        m_pHarness.reset();
        theComPort.Close();
        m_pUnit.reset();
    }

    void isOnUnlessTurnedOffAndRemembered()
    {
        m_pHarness = std::make_unique<CFrameHarness>();
        QVERIFY(m_pHarness->IsChecked(ID_RECONNECT_AUTOMATICALLY));
        m_pHarness->Run(ID_RECONNECT_AUTOMATICALLY);
        QVERIFY(!m_pHarness->IsChecked(ID_RECONNECT_AUTOMATICALLY));
        QVERIFY(!CReconnectPreference(m_pHarness->m_profile).IsOn());
        m_pHarness->Run(ID_RECONNECT_AUTOMATICALLY);
        QVERIFY(CReconnectPreference(m_pHarness->m_profile).IsOn());
    }

    void aDropOutDuringRecordingsIsBridgedWithoutAMessage()
    {
        RecordFromTheUnit();
        const QString strTitle = Frame().windowTitle();
        DropOut(3.0);
        QTRY_COMPARE(m_pHarness->Pane(CFrameStatusBar::Connection), QString(kSearchingText));
        QCOMPARE(Frame().windowTitle(), Link() + " (unit lost, searching) - Zentrix");
        QCOMPARE(m_pHarness->Pane(CFrameStatusBar::Recording), QString(kRecordingText));
        QVERIFY(m_pHarness->IsEnabled(ID_COMM_CLOSE));
        QVERIFY(!m_pHarness->IsEnabled(ID_COMM_OPEN));
        const qsizetype nLinesAtLoss = LinesOf(2).size();

        QVERIFY(SecondsPassUntil([&] { return theComPort.IsOpen(); }));
        QTRY_VERIFY(m_pHarness->Pane(CFrameStatusBar::Connection).startsWith("Connected : "));
        QCOMPARE(Frame().windowTitle(), strTitle);
        QVERIFY(m_pHarness->IsChecked(ID_ACQUISITION_BOTH));
        QTRY_VERIFY(LinesOf(2).size() > nLinesAtLoss + 3);

        m_pHarness->Run(ID_ACQUISITION_BOTH);
        for (int nChannel : {1, 2}) {
            const QStringList lines = LinesOf(nChannel);
            QCOMPARE(lines.filter("Real Time Acquisiton").size(), 1);
            double dLongestGap = 0;
            for (qsizetype i = 6; i < lines.size(); ++i) {
                dLongestGap =
                    std::max(dLongestGap, lines[i].section('\t', 0, 0).toDouble() -
                                              lines[i - 1].section('\t', 0, 0).toDouble());
            }
            QVERIFY2(dLongestGap >= 3.0, qPrintable(QString::number(dLongestGap)));
        }
    }

    void anotherHeadMeanwhileIsToldAndItsRecordingNotResumed()
    {
        RecordFromTheUnit();
        DropOut(1.0);
        m_pUnit->PlugHead(1, QuietSimConfig(1004, 0).m_inputs[0]);
        QTRY_COMPARE(m_pHarness->Pane(CFrameStatusBar::Connection), QString(kSearchingText));
        const QStringList linesAtLoss = LinesOf(1);

        Prompt().ExpectNotice(QString::asprintf(CUnitSearch::kOtherHeadText, 1).toStdString());
        QVERIFY(SecondsPassUntil([&] { return theComPort.IsOpen(); }));
        QVERIFY(Prompt().AllShown());
        QVERIFY(!m_pHarness->IsChecked(ID_ACQUISITION_CHANNEL_1));
        QVERIFY(m_pHarness->IsChecked(ID_ACQUISITION_CHANNEL_2));
        QTRY_COMPARE(m_pHarness->Pane(CFrameStatusBar::Trigger1), QString(kTrigger1Text));
        QCOMPARE(LinesOf(1), linesAtLoss);
    }

    void disconnectDuringTheSearchStopsIt()
    {
        RecordFromTheUnit();
        DropOut(0.5);
        QTRY_COMPARE(m_pHarness->Pane(CFrameStatusBar::Connection), QString(kSearchingText));
        m_pHarness->Run(ID_COMM_CLOSE);
        QCOMPARE(m_pHarness->Pane(CFrameStatusBar::Connection), QString(kDisconnectedText));
        QCOMPARE(Frame().windowTitle(), QString("No Comm - Zentrix"));
        QVERIFY(!m_pHarness->IsChecked(ID_ACQUISITION_CHANNEL_1));
        QVERIFY(!m_pHarness->IsChecked(ID_ACQUISITION_CHANNEL_2));
        QVERIFY(m_pHarness->IsEnabled(ID_COMM_OPEN));

        QTRY_COMPARE(m_pUnit->Returns(), 1);
        SecondsPass(3);
        QVERIFY(!theComPort.IsOpen());
    }

    void turnedOffTheLossIsReportedAndNothingIsLookedFor()
    {
        RecordFromTheUnit();
        m_pHarness->Run(ID_RECONNECT_AUTOMATICALLY);
        Prompt().ExpectMessage(kLinkLostText);
        DropOut(0.2);
        QTRY_VERIFY(Prompt().AllShown());
        QCOMPARE(m_pHarness->Pane(CFrameStatusBar::Connection), QString(kDisconnectedText));
        QCOMPARE(Frame().windowTitle(), QString("No Comm - Zentrix"));
        QVERIFY(m_pHarness->IsChecked(ID_ACQUISITION_BOTH));  // the recordings go on as before

        QTRY_COMPARE(m_pUnit->Returns(), 1);
        SecondsPass(3);
        QVERIFY(!theComPort.IsOpen());
    }
};

QTEST_MAIN(ReconnectFrameTest)
#include "ReconnectFrameTest.moc"
