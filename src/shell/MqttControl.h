#pragma once

#include <QString>

#include <functional>

#include "common/Prompt.h"
#include "mqtt/app/MqttPublisher.h"
#include "mqtt/app/MqttSettings.h"
#include "settings/ProfileStore.h"

class QWidget;

// Publishing as the window offers it: the Communication menu's "MQTT Publishing..." dialog,
// whose choices the profile keeps ([MQTT]), or a broker given on the command line for this
// run alone. A choice that cannot be used is told through the prompt and publishing stays off.
class CMqttControl {
public:
    // Shows the dialog over the window and says whether it was accepted; tests answer it.
    using DialogRunner = std::function<bool(SMqttSettings& settings, const QString& strState)>;

    CMqttControl(const CProgramInstrument::SParts& parts, CProfileStore& profile, CPrompt& prompt,
                 DialogRunner runDialog);

    // At start: publishes to the broker given for this run, or as the profile says.
    void Start(const QString& strBrokerForThisRun);
    // The menu item: the dialog; its choices are kept and take effect at once.
    void RunDialog();
    bool IsOn() const { return m_publisher.IsOn(); }
    // The status bar's MQTT pane; empty when off.
    QString StatusText() const { return m_publisher.StatusText(); }

    CMqttPublisher& Publisher() { return m_publisher; }

private:
    void StartOrTell(const SMqttSettings& settings);

    CMqttPublisher m_publisher;
    CProfileStore& m_profile;
    CPrompt& m_prompt;
    DialogRunner m_runDialog;
};
