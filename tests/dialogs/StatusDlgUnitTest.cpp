/*
 * Integration tests that run the main window's Status dialog against a simulated unit over the
 * serial link. initTestCase builds one profile, one recent-layout list, the dialog services and
 * the frame, and every test shares them and the unit. Qt runs the private slots in the order they
 * are declared, and later tests rely on earlier ones: the recording uses the path Apply set, and
 * the reconnection expects the settings the unit was given. WhenStatusShows queues the dialog's
 * work before the call that opens it modally, because that call does not return until the dialog
 * closes.
 */
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "settings/ProfileStore.h"
#include "dialogs/RecentFileList.h"
#include "dialogs/StatusDlg.h"
#include "gui_support/RecordingPrompt.h"
#include "gui_support/ScriptedDialogs.h"
#include "link/ComAccess.h"
#include "link/SerialUnitPort.h"
#include "link/UnitCommands.h"
#include "resources/Resource.h"
#include "resources/StatusDlgResource.h"
#include "shell/MainFrame.h"
#include "shell/ModalFrameDialogs.h"
#include "shell/PaintingPause.h"
#include "sim/SimulatedUnit.h"
#include "support/QuietSimConfig.h"

using namespace Resource;
using Commands = std::vector<std::string>;

// The real Status dialog in the main window, connected to the simulated unit with a power head
// on channel 1 and an energy head on channel 2: what Apply sets reaches the unit, comes back
// in its status reply, and names the file a recording writes.
class StatusDlgUnitTest : public QObject {
    Q_OBJECT

private:
    kelvra::CSimulatedUnit m_unit{QuietSimConfig(3005, 3004)};
    QTemporaryDir m_folder;
    CRecordingPrompt m_prompt;
    CScriptedFilePrompt m_files;
    CPaintingPause m_pause;
    CSerialUnitPort m_port{theComPort};
    // These owners are declared after the services they hold references to, so they are destroyed
    // before those services.
    std::unique_ptr<CProfileStore> m_pProfile;
    std::unique_ptr<CRecentFileList> m_pLayouts;
    std::unique_ptr<CModalFrameDialogs> m_pDialogs;
    std::unique_ptr<CMainFrame> m_pFrame;

    // Runs the action on the Status dialog once it is the modal window.
    void WhenStatusShows(std::function<void(CStatusDlg&)> action)
    {
        // Polling is needed because the dialog opens inside the modal call that follows, and the
        // timer's slot runs from that dialog's own event loop.
        auto* pPoll = new QTimer(this);
        connect(pPoll, &QTimer::timeout, this, [pPoll, action] {
            if (auto* pDialog = qobject_cast<CStatusDlg*>(QApplication::activeModalWidget())) {
                pPoll->stop();
                // deleteLater rather than delete, because the timer is still emitting the signal
                // that is running this lambda.
                pPoll->deleteLater();
                action(*pDialog);
            }
        });
        pPoll->start(20);
    }
    static QLineEdit* Edit(CStatusDlg& dialog, int nId)
    {
        // Controls are found by an object name that is the decimal resource id, and a missing
        // control gives null.
        return dialog.findChild<QLineEdit*>(QString::number(nId));
    }
    static QComboBox* Combo(CStatusDlg& dialog, int nId)
    {
        return dialog.findChild<QComboBox*>(QString::number(nId));
    }
    Commands CommandsAfter(const std::string& strMark)
    {
        const Commands commands = m_unit.ReceivedCommands();
        // The search runs backwards, so it finds the last mark, and base() then points just past
        // it. For {"a","*CM2","x","*CM2","y"} the result is {"y"}. With no mark, rend().base() is
        // begin() and the whole list is returned.
        const auto mark = std::find(commands.rbegin(), commands.rend(), strMark);
        return {mark.base(), commands.end()};
    }
    // Both the first and second tests use this path: Apply sets it as the recording file, and the
    // recording is later read back from it.
    QString RecordingPath() const { return m_folder.filePath("power record.txt"); }

private slots:
    void initTestCase()
    {
        m_pProfile = std::make_unique<CProfileStore>(m_folder.filePath("Zentrix.ini"));
        m_pLayouts = std::make_unique<CRecentFileList>(*m_pProfile, "Recent File List", "File",
                                                       kRecentLayoutCount, 30);
        m_pDialogs = std::make_unique<CModalFrameDialogs>(
            SStatusDlgServices{m_prompt, m_files, m_pause, m_port, *m_pProfile}, theChannel1,
            theChannel2);
        m_pFrame = std::make_unique<CMainFrame>(SFrameServices{
            m_prompt, m_files, m_pause, *m_pDialogs, *m_pLayouts, CSteadyClock::Instance(),
            m_unit.Start(), m_folder.filePath("capture.txt").toStdString(), *m_pProfile, m_port});
        m_pDialogs->SetParent(m_pFrame.get());
        m_pFrame->show();
    }
    // Every message a test told the recording prompt to expect must have been shown by the time
    // that test ends.
    void cleanup() { QVERIFY(m_prompt.AllShown()); }

    void applySendsTheSettingsToTheUnit()
    {
        WhenStatusShows([this](CStatusDlg& dialog) {
            Combo(dialog, 1006)->setCurrentText("30 mW");
            Edit(dialog, 1055)->setText("800");
            dialog.OnCommand(ID_ANTICIPATION_1);
            Edit(dialog, 1010)->setText(RecordingPath());
            Combo(dialog, 1041)->setCurrentText("1 mJ");
            Edit(dialog, 1037)->setText("532");
            Edit(dialog, 1038)->setText("25.0");
            Edit(dialog, 1042)->setText(m_folder.filePath("pulses.txt"));
            dialog.OnCommand(ID_EXTERNAL_TRIGGER_2);
            // A screenshot is taken only when the environment variable names a folder, and it does
            // not change what the test checks.
            const QByteArray screenshotFolder = qgetenv("ZENTRIX_SCREENSHOT_DIR");
            if (!screenshotFolder.isEmpty()) {
                dialog.grab().save(QString(screenshotFolder) + "/status-dialog.png");
            }
            dialog.OnApply();
        });
        // Opening the link brings up the Status dialog, so the queued action fills it in and
        // applies it.
        m_pFrame->OnCommOpen();
        QVERIFY(theComPort.IsOpen());

        // The dialog never touches channel 1's trigger level, so the expected command is built
        // from whatever value the channel already holds.
        const std::string trigger1 = UnitCommands::TriggerLevel(1, theChannel1.m_nTriggerLevel);
        // The unit takes the last commands in while the window goes on.
        QTRY_COMPARE(CommandsAfter("*CM2"),
                     (Commands{"*EM10", "*SC121", "*ET10", "*AN11", "*AT10", "*PW100800", trigger1,
                               "*EM20", "*SC218", "*PW200532", "*ET21", "*AN20", "*AT20",
                               "*TL225.0", "*CA1", "*CA2"}));
        // The unit's own record of its settings is checked as well as the command text, so the
        // commands must have been parsed as intended.
        const kelvra::CInputSettings settings1 = m_unit.Settings(1);
        QCOMPARE(settings1.m_nScale, 21);
        QCOMPARE(settings1.m_nWavelength, 800);
        QVERIFY(settings1.m_bAnticipation);
        const kelvra::CInputSettings settings2 = m_unit.Settings(2);
        QCOMPARE(settings2.m_nScale, 18);
        QCOMPARE(settings2.m_nWavelength, 532);
        QCOMPARE(settings2.m_nTriggerLevel, 512);
        QVERIFY(settings2.m_bExternalTrigger);
    }

    void recordingWritesToTheFileNamedInTheDialog()
    {
        // Toggling the acquisition action starts a recording and then stops it. The half-second
        // wait lets the unit send enough readings for the file to get past five lines.
        QAction* pChannel1 = m_pFrame->Actions().Action(ID_ACQUISITION_CHANNEL_1);
        pChannel1->trigger();
        QVERIFY(pChannel1->isChecked());
        QTest::qWait(500);
        pChannel1->trigger();
        QVERIFY(!pChannel1->isChecked());
        QFile record(RecordingPath());
        QVERIFY(record.open(QIODevice::ReadOnly));
        QVERIFY(record.readAll().count('\n') > 5);
    }

    // The unit reports the settings it was given: the next connection shows them.
    void nextConnectionShowsTheUnitsSettings()
    {
        // Zeroing these host-side values before reconnecting means the dialog can only show 800
        // and 25.0 if it took them from the unit's status reply.
        m_pFrame->OnCommClose();
        theChannel1.m_nWavelength = 0;
        theChannel2.m_nTriggerLevel = 0;
        QString strScale1;
        QString strWavelength1;
        QString strTrigger2;
        WhenStatusShows([&](CStatusDlg& dialog) {
            strScale1 = Combo(dialog, 1006)->currentText();
            strWavelength1 = Edit(dialog, 1055)->text();
            strTrigger2 = Edit(dialog, 1038)->text();
            // Rejecting the dialog means no settings are sent, so after the mark only the two *CA
            // commands are expected.
            dialog.reject();
        });
        m_pFrame->OnCommOpen();
        QCOMPARE(strScale1, QString("30 mW"));
        QCOMPARE(strWavelength1, QString("800"));
        QCOMPARE(strTrigger2, QString("25.0"));
        QCOMPARE(theChannel2.m_bExternalTrigger, 1);
        QTRY_COMPARE(CommandsAfter("*CM2"), (Commands{"*CA1", "*CA2"}));
    }

    void statusCommandRunsTheDialogInNormalMode()
    {
        WhenStatusShows([](CStatusDlg& dialog) {
            Edit(dialog, 1037)->setText("1064");
            dialog.OnApply();
        });
        // The Status menu command opens the same dialog on a link that is already open. The
        // commands after the last "*AT10" must run through to "*CA2", and the unit must hold the
        // new wavelength.
        m_pFrame->Actions().Action(ID_STATUS)->trigger();
        QTRY_COMPARE(CommandsAfter("*AT10").back(), std::string("*CA2"));
        QCOMPARE(m_unit.Settings(2).m_nWavelength, 1064);
    }

    void cleanupTestCase()
    {
        // The link is closed and the frame destroyed while the simulated unit is still running,
        // and the unit is stopped only after that.
        m_pFrame->OnCommClose();
        m_pFrame.reset();
        m_unit.Stop();
    }
};

QTEST_MAIN(StatusDlgUnitTest)
#include "StatusDlgUnitTest.moc"
