/*
 * Checks how the main window reacts when the simulated unit it records from drops out and returns.
 * Each test starts the unit, opens a harness on a link path in a temporary folder, usually starts
 * both recordings, and then sets a drop-out fault. The window's clock is then moved a second at a
 * time so its search runs. The tests check the status bar panes, the title, the menu states, the
 * prompts and the recorded files. ConnectToTheUnit or RecordFromTheUnit must run first, because
 * DropOut, SecondsPass and LinesOf rely on the m_pUnit and m_pHarness that they create.
 */
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "dialogs/StatusDlg.h"
#include "gui_support/UnitFrameTest.h"
#include "link/ComAccess.h"
#include "link/SerialUnitPort.h"
#include "resources/DisplayText.h"
#include "resources/Resource.h"
#include "resources/StatusDlgResource.h"
#include "shell/FrameStatusBar.h"
#include "session/ReconnectPreference.h"
#include "sim/SimulatedUnit.h"
#include "support/QuietSimConfig.h"

using namespace Resource;

// The main window recording from the simulated unit when the unit drops out: it looks for the
// unit once a second (the test moves the window's clock a second at a time) at the stable link
// it was opened by, as a USB adapter's /dev/serial/by-id/ link.
class ReconnectFrameTest : public CUnitFrameTest {
    Q_OBJECT

private:
    // A per-object temporary directory holds the link path; QTemporaryDir removes it when the test
    // object is destroyed.
    QTemporaryDir m_linkFolder;

    // Both the simulated unit's config and the harness get this same path, so the window's search
    // reopens the unit under the name it was first opened by.
    QString Link() const { return m_linkFolder.filePath("usb-Kelvra_Unit_ZX0042-if00"); }
    QStringList LinesOf(int nChannel) const
    {
        return LinesOfFile(QString::fromStdString(FileOf(nChannel)));
    }
    static QStringList LinesOfFile(const QString& strPath)
    {
        // The open result is not checked, so a file that does not exist yet gives an empty list
        // and QTRY loops can poll before recording begins.
        QFile file(strPath);
        file.open(QIODevice::ReadOnly);
        // Read as Latin-1 and split on CRLF, skipping empty parts, so a trailing line end adds no
        // empty line.
        return QString::fromLatin1(file.readAll()).split("\r\n", Qt::SkipEmptyParts);
    }
    // The longest step of a recording's time column, in seconds.
    static double LongestGap(const QStringList& lines)
    {
        constexpr qsizetype kFirstDataLine = 5;
        double dLongestGap = 0;
        for (qsizetype i = kFirstDataLine + 1; i < lines.size(); ++i) {
            // The time is the first tab-separated field. For example, times 0.1, 0.2, 3.4, 3.5
            // give steps 0.1, 3.2 and 0.1, so the result is 3.2.
            dLongestGap = std::max(dLongestGap, lines[i].section('\t', 0, 0).toDouble() -
                                                    lines[i - 1].section('\t', 0, 0).toDouble());
        }
        return dLongestGap;
    }

    // Connected through the link.
    void ConnectToTheUnit()
    {
        // The port is checked right after OnCommOpen, so the helpers that follow can assume a
        // connected window.
        kelvra::CSimConfig config = QuietSimConfig(3004, 3005);
        config.m_strStableLink = Link().toStdString();
        m_pUnit = std::make_unique<kelvra::CSimulatedUnit>(config);
        m_pUnit->Start();
        m_pHarness = std::make_unique<CFrameHarness>(Link().toStdString());
        Frame().OnCommOpen();
        QVERIFY(theComPort.IsOpen());
    }
    // Connected through the link, both channels recording.
    void RecordFromTheUnit()
    {
        ConnectToTheUnit();
        // File names are set on the shared channels before the command that starts both
        // recordings.
        theChannel1.m_strFileName = FileOf(1);
        theChannel2.m_strFileName = FileOf(2);
        m_pHarness->Run(ID_ACQUISITION_BOTH);
        QVERIFY(m_pHarness->IsChecked(ID_ACQUISITION_BOTH));
        // More than five lines means at least one line past the header that LongestGap skips.
        QTRY_VERIFY(LinesOf(1).size() > 5 && LinesOf(2).size() > 5);
    }

    // The unit drops out for the time given and comes back to stay.
    void DropOut(double dSeconds)
    {
        kelvra::CSimFaults dropOut;
        dropOut.m_nDropOutAfterBytes = 1001;
        dropOut.m_dDropOutSeconds = dSeconds;
        // DropOut waits until exactly one drop-out is counted before it clears the faults, so the
        // unit drops out once and then stays back.
        m_pUnit->SetFaults(dropOut);
        QTRY_COMPARE(m_pUnit->DropOuts(), 1);
        m_pUnit->SetFaults(kelvra::CSimFaults{});
    }

    // Moves the window's clock a second at a time until the condition holds.
    bool SecondsPassUntil(const std::function<bool()>& condition)
    {
        QElapsedTimer elapsed;
        elapsed.start();
        // Each round moves the window's clock one second and then waits 100 ms of real time for it
        // to react. The loop gives up after 20 s of real time.
        while (!condition() && elapsed.elapsed() < 20000) {
            SecondsPass(1);
            QTest::qWait(100);
        }
        // The condition is tested once more, so a success in the last round still counts.
        return condition();
    }
    void SecondsPass(int nSeconds)
    {
        for (int n = 0; n < nSeconds; ++n) {
            // After each simulated second the harness's status tick is awaited, so the window
            // handles that second before the next one is added.
            m_pHarness->m_clock.AdvanceSeconds(1);
            m_pHarness->WaitForStatusTick();
        }
    }

private slots:
    void cleanup()
    {
        // Runs after every test. It fails the test if an expected prompt never appeared, and then
        // calls EndTheRun.
        QVERIFY(Prompt().AllShown());
        EndTheRun();
    }

    void isOnUnlessTurnedOffAndRemembered()
    {
        // The harness here opens no port. The option starts checked, and the test reads each
        // toggle back through a fresh CReconnectPreference on m_profile.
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
        // During the search, only the connection pane and the title change. The recording pane and
        // the open/close commands stay as they were when connected.
        QTRY_COMPARE(m_pHarness->Pane(CFrameStatusBar::Connection), QString(kSearchingText));
        QCOMPARE(Frame().windowTitle(), Link() + " (unit lost, searching) - Zentrix");
        QCOMPARE(m_pHarness->Pane(CFrameStatusBar::Recording), QString(kRecordingText));
        QVERIFY(m_pHarness->IsEnabled(ID_COMM_CLOSE));
        QVERIFY(!m_pHarness->IsEnabled(ID_COMM_OPEN));
        // Lines counted at the loss, to show later that lines were added after reconnecting.
        const qsizetype nLinesAtLoss = LinesOf(2).size();

        QVERIFY(SecondsPassUntil([&] { return theComPort.IsOpen(); }));
        QTRY_VERIFY(m_pHarness->Pane(CFrameStatusBar::Connection).startsWith("Connected : "));
        QCOMPARE(Frame().windowTitle(), strTitle);
        QVERIFY(m_pHarness->IsChecked(ID_ACQUISITION_BOTH));
        // Requires more than three new lines once the connection is back.
        QTRY_VERIFY(LinesOf(2).size() > nLinesAtLoss + 3);

        // Running the toggle again stops both recordings before their files are checked.
        m_pHarness->Run(ID_ACQUISITION_BOTH);
        for (int nChannel : {1, 2}) {
            const QStringList lines = LinesOf(nChannel);
            // The header text appears exactly once per file, so each recording went on in the file
            // it began rather than starting anew.
            QCOMPARE(lines.filter("Real Time Acquisiton").size(), 1);
            const double dLongestGap = LongestGap(lines);
            // The time column must contain a step at least as long as the 3 s outage.
            QVERIFY2(dLongestGap >= 3.0, qPrintable(QString::number(dLongestGap)));
        }
    }

    // Channel 1 records onto a full disk, and the box that tells of it is left open, as in a
    // run nobody watches. Meanwhile the unit drops out: it is found again with the box still
    // on the screen, and channel 2's recording goes on after a gap of the outage and the time
    // the unit takes to be given its settings again.
    void aBoxLeftOpenHoldsUpNeitherTheSearchNorTheOtherRecording()
    {
        if (!QFile::exists("/dev/full")) {
            QSKIP("needs /dev/full, the device whose every write fails for want of space");
        }
        ConnectToTheUnit();
        // Boxes are really shown over the frame here, and the full-disk notice is expected before
        // recording starts.
        Prompt().ShowBoxesOver(&Frame());
        Prompt().ExpectNotice(kRecordingFailed1Text);
        theChannel1.m_strFileName = "/dev/full";
        theChannel2.m_strFileName = FileOf(2);
        m_pHarness->Run(ID_ACQUISITION_BOTH);
        QTRY_VERIFY(Prompt().AllShown());
        // This notice box stays open until the end of the test.
        QVERIFY(IsOpenBox(kRecordingFailed1Text));
        // Channel 1 has already stopped on the failed write, so only channel 2 records through the
        // outage.
        QVERIFY(!theChannel1.IsAcquiring());
        QTRY_VERIFY(LinesOf(2).size() > 5);

        constexpr double kOutageSeconds = 3.0;
        constexpr double kSettingUpSeconds = 3.0;
        DropOut(kOutageSeconds);
        QTRY_COMPARE(m_pHarness->Pane(CFrameStatusBar::Connection), QString(kSearchingText));
        QVERIFY(SecondsPassUntil([&] { return theComPort.IsOpen(); }));
        QVERIFY(IsOpenBox(kRecordingFailed1Text));
        QTRY_VERIFY(m_pHarness->Pane(CFrameStatusBar::Connection).startsWith("Connected : "));
        const qsizetype nLinesBack = LinesOf(2).size();
        QTRY_VERIFY(LinesOf(2).size() > nLinesBack + 3);

        m_pHarness->Run(ID_ACQUISITION_CHANNEL_2);
        const double dLongestGap = LongestGap(LinesOf(2));
        // Bounds are outage alone up to outage plus setup: for example, 3.0 to 6.0 s passes and
        // 6.5 s fails.
        QVERIFY2(dLongestGap >= kOutageSeconds && dLongestGap <= kOutageSeconds + kSettingUpSeconds,
                 qPrintable(QString::number(dLongestGap)));
    }

    // "Reset Device..." while both channels record: the Status dialog that follows the
    // connection shows the recordings' settings greyed, and its "Apply" changes neither their
    // files nor their rates, whatever its fields say. Their lines go on into the files they
    // began, across a later drop-out too.
    void resetLeavesTheRecordingsTheirFilesAndRates()
    {
        RecordFromTheUnit();
        const QString strOther1 = m_pHarness->m_folder.filePath("other1.txt");
        const QString strOther2 = m_pHarness->m_folder.filePath("other2.txt");
        // Copies the seven settings under the channel's mutex. The bool widens to int, so one
        // QCOMPARE checks them all.
        const auto settingsOf = [](const CDetectorChannel& channel) {
            const std::lock_guard lock(channel.Mutex());
            return std::vector<int32_t>{channel.m_nSampleRate,    channel.m_nSampleRateUnit,
                                        channel.m_nSamplePeriod,  channel.m_nSamplePeriodUnit,
                                        channel.m_nTotalDuration, channel.m_nTotalDurationUnit,
                                        channel.m_bTimeStamp};
        };
        const std::vector<int32_t> settings1 = settingsOf(theChannel1);
        const std::vector<int32_t> settings2 = settingsOf(theChannel2);

        bool bRecordingFieldsGreyed = false;
        // Replaces the harness's Status dialog runner with the real dialog. It records whether two
        // recording fields are disabled, types other files and values, and applies them.
        m_pHarness->m_dialogs.m_runStatus = [&](int bSynchronous, bool bAfterConnect) {
            CStatusDlg dialog(theChannel1, theChannel2, m_pHarness->StatusDlgServices(), &Frame());
            dialog.OnInitDialog(bSynchronous, bAfterConnect);
            dialog.show();
            const auto field = [&](int nId) {
                // Fields are found by an object name equal to their numeric id.
                return dialog.findChild<QLineEdit*>(QString::number(nId));
            };
            // Channel 1's file name and channel 2's sample rate are the two fields sampled for
            // greying.
            bRecordingFieldsGreyed = !field(kStatusChannel1Ids.nFileName)->isEnabled() &&
                                     !field(kStatusChannel2Ids.nSampleRate)->isEnabled();
            field(kStatusChannel1Ids.nFileName)->setText(strOther1);
            field(kStatusChannel2Ids.nFileName)->setText(strOther2);
            field(kStatusChannel1Ids.nSampleRate)->setText("3");
            field(kStatusChannel2Ids.nSamplePeriod)->setText("7");
            dialog.findChild<QComboBox*>(QString::number(kStatusChannel2Ids.nTimeStamp))
                ->setCurrentIndex(0);
            dialog.OnApply();
            return dialog.Choice();
        };
        // The reset question is answered yes, so the reset and the dialog after it do take place.
        Prompt().ExpectQuestion(CLinkSequences::kResetQuestion, true);
        m_pHarness->Run(ID_RESET_DEVICE);
        QVERIFY(theComPort.IsOpen());
        QCOMPARE(theChannel1.m_strFileName, FileOf(1));
        QCOMPARE(theChannel2.m_strFileName, FileOf(2));
        QCOMPARE(settingsOf(theChannel1), settings1);
        QCOMPARE(settingsOf(theChannel2), settings2);
        QVERIFY(bRecordingFieldsGreyed);
        QVERIFY(m_pHarness->IsChecked(ID_ACQUISITION_BOTH));

        const qsizetype nLinesBeforeLoss = LinesOf(1).size();
        DropOut(1.0);
        QTRY_COMPARE(m_pHarness->Pane(CFrameStatusBar::Connection), QString(kSearchingText));
        QVERIFY(SecondsPassUntil([&] { return theComPort.IsOpen(); }));
        // Channel 1 must grow by more than three lines after the second connection, in its
        // original file.
        QTRY_VERIFY(LinesOf(1).size() > nLinesBeforeLoss + 3);
        m_pHarness->Run(ID_ACQUISITION_BOTH);
        for (int nChannel : {1, 2}) {
            QCOMPARE(LinesOf(nChannel).filter("Real Time Acquisiton").size(), 1);
        }
        // Neither typed file name was ever created.
        QVERIFY(!QFile::exists(strOther1));
        QVERIFY(!QFile::exists(strOther2));
    }

    // While the unit is looked for, the recordings wait for it; closing the window or
    // switching the search off would end them, so the user is asked first.
    void endingTheSearchWhileRecordingsWaitAsks_data()
    {
        // The four rows cover closing the window or switching the search off, each answered no and
        // yes.
        QTest::addColumn<bool>("bCloseTheWindow");
        QTest::addColumn<bool>("bAnswer");
        QTest::newRow("closing, no") << true << false;
        QTest::newRow("closing, yes") << true << true;
        QTest::newRow("search off, no") << false << false;
        QTest::newRow("search off, yes") << false << true;
    }
    void endingTheSearchWhileRecordingsWaitAsks()
    {
        QFETCH(bool, bCloseTheWindow);
        QFETCH(bool, bAnswer);
        RecordFromTheUnit();
        // A 60 s outage keeps the unit away for the whole test, so the search is still running
        // when the question comes.
        constexpr double kLongerThanTheTest = 60.0;
        DropOut(kLongerThanTheTest);
        QTRY_COMPARE(m_pHarness->Pane(CFrameStatusBar::Connection), QString(kSearchingText));

        Prompt().ExpectQuestion(kEndWaitingRecordingsQuestion, bAnswer);
        if (bCloseTheWindow) {
            // close() is expected to succeed only when the answer is yes.
            QCOMPARE(Frame().close(), bAnswer);
        } else {
            m_pHarness->Run(ID_RECONNECT_AUTOMATICALLY);
            // Answering yes leaves the option off; answering no keeps it checked.
            QCOMPARE(m_pHarness->IsChecked(ID_RECONNECT_AUTOMATICALLY), !bAnswer);
        }
        QVERIFY(Prompt().AllShown());
        QCOMPARE(theChannel1.IsAcquiring(), !bAnswer);
        QCOMPARE(theChannel2.IsAcquiring(), !bAnswer);
        // On no, both recordings still wait and the search goes on.
        if (!bAnswer) {
            QCOMPARE(m_pHarness->Pane(CFrameStatusBar::Connection), QString(kSearchingText));
            return;
        }
        for (int nChannel : {1, 2}) {
            QFile file(QString::fromStdString(FileOf(nChannel)));
            QVERIFY(file.open(QIODevice::ReadOnly));
            // On yes, each file ends with a complete line.
            QVERIFY(file.readAll().endsWith("\r\n"));
        }
    }

    void anotherHeadMeanwhileIsToldAndItsRecordingNotResumed()
    {
        RecordFromTheUnit();
        DropOut(1.0);
        // A different head is plugged into channel 1 during the outage, using the first input of
        // another quiet config.
        m_pUnit->PlugHead(1, QuietSimConfig(1004, 0).m_inputs[0]);
        QTRY_COMPARE(m_pHarness->Pane(CFrameStatusBar::Connection), QString(kSearchingText));
        const QStringList linesAtLoss = LinesOf(1);

        // The expected notice text is formatted with channel number 1.
        Prompt().ExpectNotice(QString::asprintf(CUnitSearch::kOtherHeadText, 1).toStdString());
        QVERIFY(SecondsPassUntil([&] { return theComPort.IsOpen(); }));
        QVERIFY(Prompt().AllShown());
        // Only channel 2's recording resumes; channel 1's is left stopped.
        QVERIFY(!m_pHarness->IsChecked(ID_ACQUISITION_CHANNEL_1));
        QVERIFY(m_pHarness->IsChecked(ID_ACQUISITION_CHANNEL_2));
        QTRY_COMPARE(m_pHarness->Pane(CFrameStatusBar::Trigger1), QString(kTrigger1Text));
        // Channel 1's file has gained nothing since the loss.
        QCOMPARE(LinesOf(1), linesAtLoss);
    }

    void disconnectDuringTheSearchStopsIt()
    {
        RecordFromTheUnit();
        DropOut(0.5);
        QTRY_COMPARE(m_pHarness->Pane(CFrameStatusBar::Connection), QString(kSearchingText));
        // Disconnecting mid-search must go straight to the disconnected state, with both
        // recordings stopped.
        m_pHarness->Run(ID_COMM_CLOSE);
        QCOMPARE(m_pHarness->Pane(CFrameStatusBar::Connection), QString(kDisconnectedText));
        QCOMPARE(Frame().windowTitle(), QString("No Comm - Zentrix"));
        QVERIFY(!m_pHarness->IsChecked(ID_ACQUISITION_CHANNEL_1));
        QVERIFY(!m_pHarness->IsChecked(ID_ACQUISITION_CHANNEL_2));
        QVERIFY(m_pHarness->IsEnabled(ID_COMM_OPEN));

        // The unit is waited for until it is back, and then three simulated seconds must pass
        // without the port being reopened.
        QTRY_COMPARE(m_pUnit->Returns(), 1);
        SecondsPass(3);
        QVERIFY(!theComPort.IsOpen());
    }

    void turnedOffTheLossIsReportedAndNothingIsLookedFor()
    {
        RecordFromTheUnit();
        // Switching the option off before the drop-out turns the loss into a notice instead of a
        // search.
        m_pHarness->Run(ID_RECONNECT_AUTOMATICALLY);
        Prompt().ExpectNotice(kLinkLostText);
        DropOut(0.2);
        QTRY_VERIFY(Prompt().AllShown());
        QCOMPARE(m_pHarness->Pane(CFrameStatusBar::Connection), QString(kDisconnectedText));
        QCOMPARE(Frame().windowTitle(), QString("No Comm - Zentrix"));
        QVERIFY(m_pHarness->IsChecked(ID_ACQUISITION_BOTH));  // the recordings go on as before

        // The unit comes back, but with the option off the window must not reopen the port.
        QTRY_COMPARE(m_pUnit->Returns(), 1);
        SecondsPass(3);
        QVERIFY(!theComPort.IsOpen());
    }
};

// QTEST_MAIN builds the application object and runs the private slots in order, with cleanup after
// each.
QTEST_MAIN(ReconnectFrameTest)
#include "ReconnectFrameTest.moc"
