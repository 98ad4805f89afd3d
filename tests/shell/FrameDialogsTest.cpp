/*
 * Drives the port-selection dialog, the synchronous-acquisition notice, the program's message
 * boxes and the About box through key clicks, mouse clicks and child-widget lookups. A fake unit
 * port and a recording prompt are shared by every test: init replaces the port with a fresh
 * default before each test, and cleanup checks that every prompt queued on the recording prompt
 * was shown. Port-dialog tests set the port's remembered name, build the dialog over a given port
 * list, then read its combo box or press Return or Escape and check the dialog result, whether the
 * port is open and which names were opened.
 */
#include <QComboBox>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "dialogs/SyncrhonousDlg.h"
#include "gui_support/FakeUnitPort.h"
#include "gui_support/RecordingPrompt.h"
#include "link/gui/ComAccessDlg.h"
#include "shell/AboutDlg.h"
#include "shell/ApplicationIcon.h"
#include "shell/MessageBoxPrompt.h"

// "Select Com Port", the synchronous-acquisition notice and the About box.
class FrameDialogsTest : public QObject {
    Q_OBJECT

private:
    // Reset in init, so a remembered name, a failing-open flag or a record of opened names never
    // carries into the next test.
    CFakeUnitPort m_port;
    // Not reset in init; errors queued with ExpectError must all be shown before cleanup runs, or
    // cleanup fails that test.
    CRecordingPrompt m_prompt;

    // Takes the first QComboBox among the dialog's children and dereferences it unchecked, so the
    // dialog must contain one.
    static QStringList Items(const CComAccessDlg& dialog)
    {
        const auto* pCombo = dialog.findChild<QComboBox*>();
        QStringList items;
        for (int i = 0; i < pCombo->count(); ++i) {
            items << pCombo->itemText(i);
        }
        return items;
    }
    static QString Selected(const CComAccessDlg& dialog)
    {
        return dialog.findChild<QComboBox*>()->currentText();
    }

private slots:
    void init() { m_port = CFakeUnitPort(); }
    void cleanup() { QVERIFY(m_prompt.AllShown()); }

    // With ports COM3, COM1, COM7, the list keeps that order. The remembered name is matched
    // without regard to case, so "com7" selects "COM7". A name not in the list, or an empty one,
    // falls back to the first entry, COM3. Of 25 ports only ttyS0 to ttyS19 are shown, so ttyS22
    // is not found and ttyS0 is selected.
    void portListKeepsSystemOrderAndPreselectsLastPort_data()
    {
        QTest::addColumn<QStringList>("ports");
        QTest::addColumn<QString>("lastPort");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("selected");

        const QStringList kUnsorted = {"COM3", "COM1", "COM7"};
        QTest::newRow("system order, last port") << kUnsorted << "COM7" << kUnsorted << "COM7";
        QTest::newRow("letter case ignored") << kUnsorted << "com7" << kUnsorted << "COM7";
        QTest::newRow("last port gone") << kUnsorted << "ttyUSB9" << kUnsorted << "COM3";
        QTest::newRow("no port yet") << kUnsorted << "" << kUnsorted << "COM3";

        QStringList many;
        for (int i = 0; i < 25; ++i) {
            many << QString("ttyS%1").arg(i);
        }
        QTest::newRow("first 20 only") << many << "ttyS22" << many.mid(0, 20) << "ttyS0";
    }
    void portListKeepsSystemOrderAndPreselectsLastPort()
    {
        QFETCH(QStringList, ports);
        QFETCH(QString, lastPort);
        QFETCH(QStringList, shown);
        QFETCH(QString, selected);

        // The remembered name has to be set before the dialog is built, because the preselection
        // is checked right after construction.
        m_port.m_strPortName = lastPort.toStdString();
        CComAccessDlg dialog(m_port, m_prompt, ports);
        QCOMPARE(Items(dialog), shown);
        QCOMPARE(Selected(dialog), selected);
    }

    void okOpensTheSelectedPort()
    {
        // The stored name is lower case, yet the opened name is "COM1": the port is opened with
        // the list entry's text, not with the remembered name.
        m_port.m_strPortName = "com1";
        CComAccessDlg dialog(m_port, m_prompt, {"COM3", "COM1"});
        dialog.show();
        QTest::keyClick(&dialog, Qt::Key_Return);

        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(m_port.IsOpen());
        QCOMPARE(m_port.m_openedNames, std::vector<std::string>{"COM1"});
    }

    void okOnAPortThatFailsTellsWhyAndCancels()
    {
        // With the open set to fail, the port's error text is queued before Return is pressed. The
        // dialog then shows that text, rejects and hides, and the port stays closed.
        m_port.m_bOpenSucceeds = false;
        m_port.m_strErrorText = "Open(): open() failed: (13) Permission denied\n";
        CComAccessDlg dialog(m_port, m_prompt, {"ttyUSB0"});
        dialog.show();

        m_prompt.ExpectError(m_port.m_strErrorText);
        QTest::keyClick(&dialog, Qt::Key_Return);

        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(dialog.isHidden());
        QVERIFY(!m_port.IsOpen());
    }

    // The program's boxes: information with its icon, warnings and errors with theirs, in a
    // modal box or a notice left open.
    void boxesCarryTheIconOfWhatTheyTell_data()
    {
        // The icon column holds QMessageBox::Icon values as ints, so QTEST can compare them with
        // the icon read from the box that was shown.
        QTest::addColumn<int>("kind");  // 0 information, 1 warning, 2 error
        QTest::addColumn<bool>("notice");
        QTest::addColumn<int>("icon");
        QTest::newRow("message") << 0 << false << int(QMessageBox::Information);
        QTest::newRow("warning") << 1 << false << int(QMessageBox::Warning);
        QTest::newRow("error") << 2 << false << int(QMessageBox::Critical);
        QTest::newRow("notice") << 0 << true << int(QMessageBox::Information);
        QTest::newRow("error notice") << 2 << true << int(QMessageBox::Critical);
    }
    void boxesCarryTheIconOfWhatTheyTell()
    {
        QFETCH(int, kind);
        QFETCH(bool, notice);
        CMessageBoxPrompt prompt;
        int nShownIcon = -1;
        // A modal box is answered from the event loop it runs.
        QTimer::singleShot(0, [&nShownIcon] {
            // The zero-delay timer fires inside the modal box's own event loop. It reads the icon
            // and then accepts the box, so that Message or Alert can return.
            if (auto* pBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                nShownIcon = pBox->icon();
                pBox->accept();
            }
        });
        const std::string text = "Cannot open /dev/ttyUSB7.";
        // Kind 1 maps to Warning and every other kind to Error. For kind 0 the alert is not used,
        // because Message and Notice take none.
        const CPrompt::EAlert alert = kind == 1 ? CPrompt::EAlert::Warning : CPrompt::EAlert::Error;
        if (notice) {
            // A notice returns with its box still open, so the visible QMessageBox is found among
            // the top-level widgets, its icon is read and the box is closed.
            kind == 0 ? prompt.Notice(text) : prompt.AlertNotice(text, alert);
            for (QWidget* pWidget : QApplication::topLevelWidgets()) {
                if (auto* pBox = qobject_cast<QMessageBox*>(pWidget); pBox && pBox->isVisible()) {
                    nShownIcon = pBox->icon();
                    pBox->close();
                }
            }
        } else {
            kind == 0 ? prompt.Message(text) : prompt.Alert(text, alert);
        }
        // nShownIcon stays -1 when no box was found, and that never equals any icon in the data.
        QTEST(nShownIcon, "icon");
    }

    void okWithNoPortsDoesNothing()
    {
        // With an empty list, Return neither accepts nor rejects: the dialog stays visible and no
        // open is attempted.
        CComAccessDlg dialog(m_port, m_prompt, {});
        dialog.show();
        QTest::keyClick(&dialog, Qt::Key_Return);

        QVERIFY(dialog.isVisible());
        QVERIFY(m_port.m_openedNames.empty());
    }

    void cancelLeavesPortAndNameAsTheyWere()
    {
        m_port.m_strPortName = "COM7";
        CComAccessDlg dialog(m_port, m_prompt, {"COM3", "COM7"});
        dialog.show();
        // Escape rejects without opening, and the remembered name "COM7" is left untouched even
        // though the selection could have changed.
        QTest::keyClick(&dialog, Qt::Key_Escape);

        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!m_port.IsOpen());
        QVERIFY(m_port.m_openedNames.empty());
        QCOMPARE(m_port.m_strPortName, std::string("COM7"));
    }

    void noticeShowsTheStepsOnSeparateLines()
    {
        CSyncrhonousDlg notice;
        QCOMPARE(notice.windowTitle(), QString("Synchrinised Acquisition"));
        QStringList texts;
        // Labels are collected in child order, so the expected list holds the heading first and
        // then the numbered steps, with their embedded line breaks.
        for (const QLabel* pLabel : notice.findChildren<QLabel*>()) {
            texts << pLabel->text();
        }
        QCOMPARE(texts,
                 QStringList({"The Synchronous Acquistion must be used \nwhen the timestamp needs "
                              "to be the same for \nboth channels. For best results, you need to:",
                              "1. Set the same acquisition settings for both\nchannel.\n\n2. Start "
                              "the File Acquisition. \n\n3. Start the laser (RepRate of 100Hz, "
                              "max)."}));
    }

    void noticeAcceptsWithOkOnly_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("result");
        // Only the OK path accepts: Return gives Accepted and Escape gives Rejected.
        QTest::newRow("Enter") << int(Qt::Key_Return) << int(QDialog::Accepted);
        QTest::newRow("Esc") << int(Qt::Key_Escape) << int(QDialog::Rejected);
    }
    void noticeAcceptsWithOkOnly()
    {
        QFETCH(int, key);
        QFETCH(int, result);
        CSyncrhonousDlg notice;
        notice.show();
        QTest::keyClick(&notice, Qt::Key(key));
        QCOMPARE(notice.result(), result);
    }

    void noticeOkButtonAccepts()
    {
        CSyncrhonousDlg notice;
        notice.show();
        // Assumes the notice has exactly one QPushButton worth finding, the first child button,
        // and that clicking it accepts.
        QTest::mouseClick(notice.findChild<QPushButton*>(), Qt::LeftButton);
        QCOMPARE(notice.result(), int(QDialog::Accepted));
    }

    void aboutBoxShowsTheProgramsIconAtTheLeft()
    {
        CAboutDlg about;
        about.show();
        // Waiting for exposure lets the layout place the labels first, so their x positions are
        // final before the leftmost one is chosen.
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        // The icon is rendered at 32 pixels and compared as an image with the pixmap of the
        // leftmost label, so both size and pixels must match.
        const QImage expected = CApplicationIcon::Load().pixmap(32).toImage();
        QVERIFY(!expected.isNull());
        const QLabel* pLeftmost = nullptr;
        for (const QLabel* pLabel : about.findChildren<QLabel*>()) {
            if (pLeftmost == nullptr || pLabel->x() < pLeftmost->x()) {
                pLeftmost = pLabel;
            }
        }
        QCOMPARE(pLeftmost->pixmap().toImage(), expected);
    }
};

// QTEST_MAIN creates the application object that the dialogs and the message-box timer need, then
// runs every slot.
QTEST_MAIN(FrameDialogsTest)
#include "FrameDialogsTest.moc"
