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
    // Answers the dialog the menu item opens: the edits given, then OK, after `look`.
    void AnswerDialog(std::function<void(CMqttDlg&)> fill)
    {
        QTimer::singleShot(100, [fill] {
            auto* pDialog = qobject_cast<CMqttDlg*>(QApplication::activeModalWidget());
            QVERIFY(pDialog);
            fill(*pDialog);
            pDialog->accept();
        });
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
        QVERIFY(StartBroker());
        QTRY_VERIFY_WITH_TIMEOUT(Pane().startsWith("MQTT: connected"), 15000);

        // Turned off in the dialog: the pane goes and the profile keeps it off.
        AnswerDialog([](CMqttDlg& dialog) { dialog.findChild<QCheckBox*>()->setChecked(false); });
        m_pHarness->Run(ID_MQTT_PUBLISHING);
        QTRY_VERIFY(Pane().isEmpty());
        QVERIFY(!SMqttSettings::Load(m_pHarness->m_profile).bEnabled);
        QVERIFY(m_pHarness->m_prompt.AllShown());
    }

    void aBrokerAddressThatCannotBeUsedIsToldAndNothingPublishes()
    {
        AnswerDialog([](CMqttDlg& dialog) {
            dialog.findChild<QCheckBox*>()->setChecked(true);
            SetText(dialog, 0, "mqtt://station:s3cret@broker.lab");
        });
        m_pHarness->m_prompt.ExpectMessage(
            "The MQTT broker's address may not hold a user name or password: put them in a "
            "credentials file readable by its owner alone, or in the environment.");
        m_pHarness->Run(ID_MQTT_PUBLISHING);
        QVERIFY(m_pHarness->m_prompt.AllShown());
        QVERIFY(!m_pHarness->m_frame.Mqtt().IsOn());
        QVERIFY(Pane().isEmpty());
    }
};

QTEST_MAIN(MqttMenuTest)
#include "MqttMenuTest.moc"
