// The graph parameters dialog: what it shows, the checks of OK with their messages, and the
// enabling of its fields.
#include <QCheckBox>
#include <QLineEdit>
#include <QtTest>

#include "settings/FieldText.h"
#include "dialogs/ScaleSelect.h"
#include "gui_support/RecordingPrompt.h"

// The tests build a CScaleSelect against a recording prompt, then drive its line edits and check
// boxes through their object names. They check what the fields show, what accept() stores or
// refuses, and which fields are enabled.
class ScaleSelectTest : public QObject {
    Q_OBJECT

private:
    // Shared by every test. Each expected message is queued on it before the call that shows it,
    // and cleanup() checks after every test and data row that all queued messages were shown.
    CRecordingPrompt m_prompt;

    // Looks the field up by object name and dereferences the result unchecked, so a name the
    // dialog does not use makes the test crash rather than fail.
    static QLineEdit& Field(CScaleSelect& dialog, const char* pszName)
    {
        return *dialog.findChild<QLineEdit*>(pszName);
    }
    static QCheckBox& Box(CScaleSelect& dialog, const char* pszName)
    {
        return *dialog.findChild<QCheckBox*>(pszName);
    }

private slots:
    // Runs after each test function and after each data row, so a message that was expected but
    // never shown fails the row that expected it.
    void cleanup() { QVERIFY(m_prompt.AllShown()); }

    // Values are shown with six significant digits: 1234567 rounds to 1.23457e+06, and -2.5e-7
    // keeps its exponent form. The time window is never set here, so 10 is the dialog's starting
    // value.
    void showsTheValuesWithSixDigits()
    {
        CScaleSelect dialog(m_prompt);
        dialog.m_fMinY = 0.1f;
        dialog.m_fMaxY = 1234567.0f;
        dialog.m_fMaxX = -2.5e-7f;
        dialog.show();
        QCOMPARE(Field(dialog, "minimumY").text(), QString("0.1"));
        QCOMPARE(Field(dialog, "maximumY").text(), QString("1.23457e+06"));
        QCOMPARE(Field(dialog, "maximumX").text(), QString("-2.5e-07"));
        QCOMPARE(Field(dialog, "timeWindow").text(), QString("10"));
        QCOMPARE(dialog.windowTitle(), QString("Paramètres Graphiques"));
    }

    // Each row sets both automatic boxes and all five fields. The message column holds the one
    // text the prompt must show, or is empty when OK is to be accepted. Together the rows fix the
    // order of the checks: numbers first, then Y limits, then X limits, then the window of 1 to
    // 300 seconds inclusive.
    void okChecksTheFieldsInOrder_data()
    {
        QTest::addColumn<bool>("autoY");
        QTest::addColumn<QString>("minY");
        QTest::addColumn<QString>("maxY");
        QTest::addColumn<bool>("autoX");
        QTest::addColumn<QString>("minX");
        QTest::addColumn<QString>("maxX");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("message");  // empty: accepted
        const QString yOrder = CScaleSelect::kYOrderText;
        const QString xOrder = CScaleSelect::kXOrderText;
        const QString range = "Enter a number between 1 and 300.";
        const QString notANumber = "Enter a number.";
        // clang-format off
        QTest::newRow("fixed ranges in order") << false << "1" << "2" << false << "0" << "5" << "20" << "";
        QTest::newRow("equal Y limits") << false << "5" << "5" << true << "0" << "1" << "20" << yOrder;
        // Y limits given in reverse (5 above 1) pass, because automatic Y turns off the order
        // check.
        QTest::newRow("automatic Y: no order check") << true << "5" << "1" << true << "0" << "1" << "20" << "";
        // Both axes are reversed, but only the Y message is expected; the check stops at the first
        // fault.
        QTest::newRow("both wrong: only Y is told") << false << "5" << "1" << false << "3" << "2" << "20" << yOrder;
        QTest::newRow("X wrong") << false << "1" << "5" << false << "3" << "3" << "20" << xOrder;
        QTest::newRow("automatic X: no order check") << false << "1" << "5" << true << "3" << "2" << "20" << "";
        // 0.5 lies below 1 and 301 lies above 300, so both give the range message. The next two
        // rows show that 1 and 300 themselves are accepted.
        QTest::newRow("half a second") << false << "1" << "2" << true << "0" << "1" << "0.5" << range;
        QTest::newRow("301 seconds") << false << "1" << "2" << true << "0" << "1" << "301" << range;
        QTest::newRow("1 second") << false << "1" << "2" << true << "0" << "1" << "1" << "";
        // Surrounding spaces and a trailing unit are tolerated, and 3e2 reads as 300, the top
        // bound.
        QTest::newRow("300 seconds") << false << "1" << "2" << true << "0" << "1" << " 3e2 s" << "";
        QTest::newRow("maximum X not a number") << false << "1" << "2" << false << "0" << "abc" << "20" << notANumber;
        // 1e39 is beyond the largest float (about 3.4e38), so it is refused as not a number
        // instead of becoming infinity.
        QTest::newRow("no float holds it") << false << "1" << "2" << false << "0" << "1e39" << "20" << notANumber;
        // The empty minimum Y is reported, not the time window of 0, so a field that does not
        // parse is found before the window's range is checked.
        QTest::newRow("checked before the window") << false << "" << "2" << false << "0" << "1" << "0" << notANumber;
        // clang-format on
    }
    // When a message is expected it is queued before accept() so the prompt can match it. A
    // refused OK leaves the dialog visible. An accepted one hides it with result Accepted and
    // stores each field as CFieldText::ScanFloat parses it.
    void okChecksTheFieldsInOrder()
    {
        QFETCH(bool, autoY);
        QFETCH(QString, minY);
        QFETCH(QString, maxY);
        QFETCH(bool, autoX);
        QFETCH(QString, minX);
        QFETCH(QString, maxX);
        QFETCH(QString, time);
        QFETCH(QString, message);
        CScaleSelect dialog(m_prompt);
        // The members are ints and are set before show(), so the boxes start from them.
        dialog.m_bAutoY = autoY ? 1 : 0;
        dialog.m_bAutoX = autoX ? 1 : 0;
        dialog.show();
        Field(dialog, "minimumY").setText(minY);
        Field(dialog, "maximumY").setText(maxY);
        Field(dialog, "minimumX").setText(minX);
        Field(dialog, "maximumX").setText(maxX);
        Field(dialog, "timeWindow").setText(time);
        if (!message.isEmpty()) {
            m_prompt.ExpectMessage(message.toStdString());
        }
        dialog.accept();
        QCOMPARE(dialog.isVisible(), !message.isEmpty());
        if (message.isEmpty()) {
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QCOMPARE(dialog.m_fMinY, CFieldText::ScanFloat(minY.toStdString()).value());
            QCOMPARE(dialog.m_fMaxY, CFieldText::ScanFloat(maxY.toStdString()).value());
            QCOMPARE(dialog.m_fTimeWindow, CFieldText::ScanFloat(time.toStdString()).value());
        }
    }

    // After a refused OK the field at fault holds the focus; here that is the time window, set to
    // 0.
    void theFieldWithTheFaultTakesTheFocus()
    {
        CScaleSelect dialog(m_prompt);
        dialog.show();
        Field(dialog, "timeWindow").setText("0");
        m_prompt.ExpectMessage("Enter a number between 1 and 300.");
        dialog.accept();
        QCOMPARE(dialog.focusWidget(), &Field(dialog, "timeWindow"));
    }

    // Locking X only changes whether the autoX box can be used; in both rows the fields still
    // follow their boxes.
    void autoBoxesGovernTheirFields_data()
    {
        QTest::addColumn<bool>("xLocked");
        QTest::newRow("live graph: X locked") << true;
        QTest::newRow("loaded file") << false;
    }
    void autoBoxesGovernTheirFields()
    {
        QFETCH(bool, xLocked);
        CScaleSelect dialog(m_prompt);
        // Automatic X disables both X limits. Manual Y keeps the Y limits enabled, and the time
        // window stays enabled whatever the boxes say.
        dialog.m_bAutoX = 1;
        dialog.m_bAutoY = 0;
        dialog.m_bXLocked = xLocked ? 1 : 0;
        dialog.show();
        QCOMPARE(Box(dialog, "autoX").isEnabled(), !xLocked);
        QVERIFY(!Field(dialog, "minimumX").isEnabled());
        QVERIFY(!Field(dialog, "maximumX").isEnabled());
        QVERIFY(Field(dialog, "minimumY").isEnabled());
        QVERIFY(Field(dialog, "timeWindow").isEnabled());

        // A click updates the member and disables the fields at once, without waiting for OK.
        Box(dialog, "autoY").click();
        QCOMPARE(dialog.m_bAutoY, 1);
        QVERIFY(!Field(dialog, "minimumY").isEnabled());
        QVERIFY(!Field(dialog, "maximumY").isEnabled());
        // A locked autoX box is disabled, so clicking it is only tried when X is not locked.
        if (!xLocked) {
            Box(dialog, "autoX").click();
            QCOMPARE(dialog.m_bAutoX, 0);
            QVERIFY(Field(dialog, "minimumX").isEnabled());
        }
    }
};

QTEST_MAIN(ScaleSelectTest)
#include "ScaleSelectTest.moc"
