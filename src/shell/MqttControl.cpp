#include "shell/MqttControl.h"

CMqttControl::CMqttControl(const CProgramInstrument::SParts& parts, CProfileStore& profile,
                           CPrompt& prompt, DialogRunner runDialog)
    : m_publisher(parts), m_profile(profile), m_prompt(prompt), m_runDialog(std::move(runDialog))
{
}

void CMqttControl::Start(const QString& strBrokerForThisRun)
{
    SMqttSettings settings = SMqttSettings::Load(m_profile);
    if (!strBrokerForThisRun.isEmpty()) {
        settings.bEnabled = true;
        settings.strBroker = strBrokerForThisRun;
    }
    if (settings.bEnabled) {
        StartOrTell(settings);
    }
}

void CMqttControl::RunDialog()
{
    SMqttSettings settings = SMqttSettings::Load(m_profile);
    QString strState = m_publisher.StatusText();
    if (const QString strError = m_publisher.LastError();
        !strError.isEmpty() && !strState.startsWith("MQTT: connected")) {
        strState += " (" + strError + ")";
    }
    if (!m_runDialog(settings, strState)) {
        return;
    }
    settings.Save(m_profile);
    if (settings.bEnabled) {
        StartOrTell(settings);
    } else {
        m_publisher.Stop();
    }
}

void CMqttControl::StartOrTell(const SMqttSettings& settings)
{
    if (const QString strError = m_publisher.Start(settings); !strError.isEmpty()) {
        m_prompt.Error(strError.toStdString());
    }
}
