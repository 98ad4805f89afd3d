#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include "dialogs/MqttDlg.h"
#include "gui_support/FrameHarness.h"
#include "mqtt/app/MqttSettings.h"
#include "resources/Resource.h"
#include "shell/FrameStatusBar.h"
#include "shell/MqttControl.h"

using namespace Resource;

// The Communication menu's "MQTT Publishing...": the dialog's choices reach the profile and the
// publisher, and the status bar tells how publishing to a real broker (Debian's mosquitto,
// started here) goes: connected, and offline while the broker is away.
class MqttMenuTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<CFrameHarness> m_pHarness;
    QTemporaryDir m_brokerFolder;
    QProcess m_broker;
    quint16 m_nPort = 0;

    static quint16 FreePort()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        return probe.serverPort();
    }
    bool StartBroker()
    {
        const QString strConfig = m_brokerFolder.filePath("mosquitto.conf");
        QFile config(strConfig);
        if (!config.open(QIODevice::WriteOnly)) {
            return false;
        }
        config.write(QString("listener %1 127.0.0.1\nallow_anonymous true\npersistence false\n")
                         .arg(m_nPort)
                         .toUtf8());
        config.close();
        m_broker.start("mosquitto", {"-c", strConfig});
        return m_broker.waitForStarted() && QTest::qWaitFor([this] {
                   QTcpSocket probe;
                   probe.connectToHost(QHostAddress::LocalHost, m_nPort);
                   return probe.waitForConnected(200);
               });
    }
    // Answers the dialog the menu item opens: the edits given, then OK (or Cancel).
    void AnswerDialog(std::function<void(CMqttDlg&)> fill, bool bAccept = true)
    {
        QTimer::singleShot(100, [fill, bAccept] {
            auto* pDialog = qobject_cast<CMqttDlg*>(QApplication::activeModalWidget());
            QVERIFY(pDialog);
            fill(*pDialog);
            bAccept ? pDialog->accept() : pDialog->reject();
        });
    }
    static QString Text(CMqttDlg& dialog, int nIndex)
    {
        return dialog.findChildren<QLineEdit*>().at(nIndex)->text();
    }
    static void SetText(CMqttDlg& dialog, int nIndex, const QString& strText)
    {
        dialog.findChildren<QLineEdit*>().at(nIndex)->setText(strText);
    }
    QString Pane() const { return m_pHarness->Pane(CFrameStatusBar::Mqtt); }

private slots:
    void init()
    {
        m_nPort = FreePort();
        QVERIFY(StartBroker());
        m_pHarness = std::make_unique<CFrameHarness>();
    }
    void cleanup()
    {
        m_pHarness.reset();
        m_broker.terminate();
        m_broker.waitForFinished();
    }

    void theDialogStartsPublishingAndTheStatusBarFollowsTheBroker()
    {
        QVERIFY(Pane().isEmpty());
        AnswerDialog([this](CMqttDlg& dialog) {
            dialog.findChild<QCheckBox*>()->setChecked(true);
            SetText(dialog, 0, QString("mqtt://127.0.0.1:%1").arg(m_nPort));
            SetText(dialog, 1, "lab/station-3");
            dialog.grab().save(QDir::temp().filePath("zentrix-mqtt-dialog.png"));
        });
        m_pHarness->Run(ID_MQTT_PUBLISHING);
        QTRY_COMPARE_WITH_TIMEOUT(Pane(), QString("MQTT: connected"), 10000);
        const SMqttSettings kept = SMqttSettings::Load(m_pHarness->m_profile);
        QVERIFY(kept.bEnabled);
        QCOMPARE(kept.strBroker, QString("mqtt://127.0.0.1:%1").arg(m_nPort));
        QCOMPARE(kept.strPrefix, QString("lab/station-3"));
        m_pHarness->m_frame.grab().save(QDir::temp().filePath("zentrix-mqtt-frame.png"));

        m_broker.terminate();
        m_broker.waitForFinished();
        QTRY_VERIFY_WITH_TIMEOUT(Pane().startsWith("MQTT: offline, retrying"), 10000);
        // Why, where the pane is pointed at.
        QTRY_VERIFY(m_pHarness->m_frame.findChild<CFrameStatusBar*>()
                        ->PaneToolTip(CFrameStatusBar::Mqtt)
                        .startsWith(QString("The broker at mqtt://127.0.0.1:%1: ").arg(m_nPort)));
        QVERIFY(StartBroker());
        QTRY_VERIFY_WITH_TIMEOUT(Pane().startsWith("MQTT: connected"), 15000);

        // Turned off in the dialog: the pane goes and the profile keeps it off.
        AnswerDialog([](CMqttDlg& dialog) { dialog.findChild<QCheckBox*>()->setChecked(false); });
        m_pHarness->Run(ID_MQTT_PUBLISHING);
        QTRY_VERIFY(Pane().isEmpty());
        QVERIFY(!SMqttSettings::Load(m_pHarness->m_profile).bEnabled);
        QVERIFY(m_pHarness->m_prompt.AllShown());
    }

    void aChoiceThatCannotBeUsedIsToldAndNothingIsKeptOrPublished()
    {
        // Refused, the dialog comes back with what was typed and why; cancelled, nothing of it
        // is kept, password, address and Enabled alike.
        const QString strRefused = QString("mqtt://station7:S3cr3t@localhost:%1").arg(m_nPort);
        AnswerDialog([this, strRefused](CMqttDlg& dialog) {
            dialog.findChild<QCheckBox*>()->setChecked(true);
            SetText(dialog, 0, strRefused);
            AnswerDialog(
                [strRefused](CMqttDlg& again) {
                    QCOMPARE(Text(again, 0), strRefused);
                    QVERIFY(again.findChild<QLabel*>("state")->text().contains(
                        "may not hold a user name or password"));
                },
                false);
        });
        m_pHarness->m_prompt.ExpectMessage(
            "The MQTT broker's address may not hold a user name or password: put them in a "
            "credentials file readable by its owner alone, or in the environment.");
        m_pHarness->Run(ID_MQTT_PUBLISHING);
        QVERIFY(m_pHarness->m_prompt.AllShown());
        QVERIFY(!m_pHarness->m_frame.Mqtt().IsOn());
        QVERIFY(Pane().isEmpty());
        const SMqttSettings kept = SMqttSettings::Load(m_pHarness->m_profile);
        QVERIFY(!kept.bEnabled);
        QVERIFY(kept.strBroker.isEmpty());
    }

    void theCommandLinesSettingsAreShownAndOkWithoutChangesKeepsPublishing()
    {
        const QString strBroker = QString("mqtt://127.0.0.1:%1").arg(m_nPort);
        m_pHarness->m_frame.Mqtt().Start(strBroker, "lab/cli-3", "/dev/ttyUSB1");
        QTRY_COMPARE_WITH_TIMEOUT(Pane(), QString("MQTT: connected"), 10000);
        AnswerDialog([strBroker](CMqttDlg& dialog) {
            QVERIFY(dialog.findChild<QCheckBox*>()->isChecked());
            QCOMPARE(Text(dialog, 0), strBroker);
            QCOMPARE(Text(dialog, 1), QString("lab/cli-3"));
            QVERIFY(dialog.findChild<QLabel*>("source"));
        });
        m_pHarness->Run(ID_MQTT_PUBLISHING);
        QVERIFY(m_pHarness->m_frame.Mqtt().IsOn());
        QTRY_COMPARE_WITH_TIMEOUT(Pane(), QString("MQTT: connected"), 10000);
        // The profile is the user's own: the command line's settings are not written to it.
        const SMqttSettings kept = SMqttSettings::Load(m_pHarness->m_profile);
        QVERIFY(!kept.bEnabled);
        QVERIFY(kept.strBroker.isEmpty());
        QVERIFY(m_pHarness->m_prompt.AllShown());
    }

    void eachKeyOfTheDialogBelongsToOneControlAndNoPlaceholderIsClipped()
    {
        SMqttSettings settings;
        settings.strPortName = "ttyUSB0";
        CMqttDlg dialog(settings, QString());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QStringList texts;
        for (const QLabel* pLabel : dialog.findChildren<QLabel*>()) {
            texts << pLabel->text();
        }
        for (const QAbstractButton* pButton : dialog.findChildren<QAbstractButton*>()) {
            texts << pButton->text();
        }
        QStringList keys;
        for (const QString& strText : texts) {
            if (const qsizetype nAmp = strText.indexOf('&');
                nAmp >= 0 && nAmp + 1 < strText.size()) {
                const QString strKey = strText.mid(nAmp + 1, 1).toLower();
                QVERIFY2(!keys.contains(strKey),
                         qPrintable("Alt+" + strKey + " twice: " + strText));
                keys << strKey;
            }
        }
        for (const QLineEdit* pEdit : dialog.findChildren<QLineEdit*>()) {
            const int nNeeded = pEdit->fontMetrics().horizontalAdvance(pEdit->placeholderText());
            QVERIFY2(pEdit->contentsRect().width() - 8 >= nNeeded,
                     qPrintable(pEdit->placeholderText()));
        }
    }
};

QTEST_MAIN(MqttMenuTest)
#include "MqttMenuTest.moc"
