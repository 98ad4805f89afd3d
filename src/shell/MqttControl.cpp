/*
 * Ties the publisher to its settings. Start applies the command line's or the profile's choice at
 * launch. RunDialog reopens the dialog until its choices pass Check, and then Apply keeps them and
 * puts them in force. Once command-line settings are set in m_runSettings, they take the profile's
 * place for the rest of the run, both in what the dialog shows and in where its choices are kept.
 */
#include "shell/MqttControl.h"

#include "mqtt/MqttAddress.h"

CMqttControl::CMqttControl(const CProgramInstrument::SParts& parts, CProfileStore& profile,
                           CPrompt& prompt, DialogRunner runDialog)
    : m_publisher(parts), m_profile(profile), m_prompt(prompt), m_runDialog(std::move(runDialog))
{
}

void CMqttControl::Start(const QString& strBroker, const QString& strPrefix, const QString& strPort)
{
    const SMqttSettings settings = SMqttSettings::ForRun(m_profile, strBroker, strPrefix, strPort);
    // Kept so that profile settings shown later carry the same station port name.
    m_strPortName = settings.strPortName;
    if (settings.bFromCommandLine) {
        m_runSettings = settings;
    }
    // Disabled settings leave the publisher as it is; nothing is started.
    if (settings.bEnabled) {
        StartOrTell(settings);
    }
}

SMqttSettings CMqttControl::Shown() const
{
    if (m_runSettings) {
        return *m_runSettings;
    }
    // Read from the profile again on every call, then given this run's port name.
    SMqttSettings settings = SMqttSettings::Load(m_profile);
    settings.strPortName = m_strPortName;
    return settings;
}

QString CMqttControl::StateText() const
{
    QString strState = m_publisher.StatusText();
    if (const QString strReason = m_publisher.Reason(); !strReason.isEmpty()) {
        strState += "\n" + strReason;
    }
    return strState;
}

void CMqttControl::RunDialog()
{
    SMqttSettings settings = Shown();
    QString strState = StateText();
    // Until its choices can be used nothing is kept: the dialog comes back with them and why.
    while (m_runDialog(settings, strState)) {
        const QString strError = Check(settings);
        if (strError.isEmpty()) {
            Apply(settings);
            return;
        }
        m_prompt.Warning(strError.toStdString());
        // The dialog reopens with the edited settings, and with the error in place of the state
        // text.
        strState = strError;
    }
}

QString CMqttControl::Check(const SMqttSettings& settings)
{
    if (settings.bEnabled) {
        return CMqttPublisher::Check(settings);
    }
    // Turned off, the rest may wait to be finished; but no address with a password is kept.
    if (const QString strBroker = settings.strBroker.trimmed(); !strBroker.isEmpty()) {
        // Even while publishing is off, a broker that fails to parse is refused with the parser's
        // message.
        const auto parsed = SMqttAddress::Parse(strBroker.toStdString());
        if (const std::string* pError = std::get_if<std::string>(&parsed)) {
            return QString::fromStdString(*pError);
        }
    }
    return {};
}

void CMqttControl::Apply(const SMqttSettings& settings)
{
    // Choices made while command-line settings are in force stay in memory and leave the profile
    // untouched.
    if (settings.bFromCommandLine) {
        m_runSettings = settings;
    } else {
        settings.Save(m_profile);
    }
    if (settings.bEnabled) {
        StartOrTell(settings);
    } else {
        m_publisher.Stop();
    }
}

void CMqttControl::StartOrTell(const SMqttSettings& settings)
{
    if (const QString strError = m_publisher.Start(settings); !strError.isEmpty()) {
        // A failed start is only reported; nothing retries it.
        m_prompt.Error(strError.toStdString());
    }
}
