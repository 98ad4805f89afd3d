#pragma once

#include <QDialog>

#include "mqtt/app/MqttSettings.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

// "MQTT Publishing": the broker, the topic prefix, the client id, QoS, the interval, every
// point, the TLS files and the credentials file; and how publishing goes now. It names the
// credentials file only: the password itself is never typed here or kept in the profile.
class CMqttDlg final : public QDialog {
    Q_OBJECT

public:
    CMqttDlg(const SMqttSettings& settings, const QString& strState, QWidget* pParent = nullptr);

    static constexpr const char* kCommandLineText =
        "These settings come from the command line (--mqtt, --mqtt-prefix): they are this "
        "run's, and what is changed here holds for this run alone; the profile keeps its own.";

    SMqttSettings Settings() const;

private:
    void UpdateEnabled();

    QCheckBox* m_pEnabled;
    QLineEdit* m_pBroker;
    QLineEdit* m_pPrefix;
    QLineEdit* m_pClientId;
    QComboBox* m_pQos;
    QSpinBox* m_pIntervalMs;
    QCheckBox* m_pEveryPoint;
    QLineEdit* m_pCaFile;
    QLineEdit* m_pCertFile;
    QLineEdit* m_pKeyFile;
    QLineEdit* m_pCredentialsFile;
    SMqttSettings m_settings;  // what the dialog does not show is kept as it was
};
