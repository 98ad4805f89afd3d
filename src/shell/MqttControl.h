#pragma once

#include <QString>

#include <functional>
#include <optional>

#include "common/Prompt.h"
#include "mqtt/app/MqttPublisher.h"
#include "mqtt/app/MqttSettings.h"
#include "settings/ProfileStore.h"

class QWidget;

// Publishing as the window offers it: the Communication menu's "MQTT Publishing..." dialog,
// whose choices the profile keeps ([MQTT]), or a broker given on the command line for this
// run alone. A choice that cannot be used is told through the prompt and publishing stays off;
// the dialog keeps nothing until its choices can be used. While the command line's settings
// are in force the dialog shows those and changes this run alone.
class CMqttControl {
public:
    // Shows the dialog over the window and says whether it was accepted; tests answer it.
    using DialogRunner = std::function<bool(SMqttSettings& settings, const QString& strState)>;

    CMqttControl(const CProgramInstrument::SParts& parts, CProfileStore& profile, CPrompt& prompt,
                 DialogRunner runDialog);

    // At start: publishes to the broker (and under the prefix) given for this run, or as the
    // profile says; the port names the station in the default prefix and client id.
    void Start(const QString& strBroker, const QString& strPrefix, const QString& strPort);
    // The menu item: the dialog; its choices are kept and take effect at once.
    void RunDialog();
    bool IsOn() const { return m_publisher.IsOn(); }
    // The status bar's MQTT pane; empty when off.
    QString StatusText() const { return m_publisher.StatusText(); }
    // The pane's tooltip: why publishing does not go as it should; empty when it does.
    QString Reason() const { return m_publisher.Reason(); }

    CMqttPublisher& Publisher() { return m_publisher; }

private:
    void StartOrTell(const SMqttSettings& settings);
    // Empty when the dialog's choices can be kept; otherwise why not.
    static QString Check(const SMqttSettings& settings);
    // The dialog's accepted choices: kept (in the profile, or for this run) and in force.
    void Apply(const SMqttSettings& settings);
    // The settings in force: the command line's while they are, otherwise the profile's.
    SMqttSettings Shown() const;
    QString StateText() const;

    CMqttPublisher m_publisher;
    CProfileStore& m_profile;
    CPrompt& m_prompt;
    DialogRunner m_runDialog;
    QString m_strPortName;
    std::optional<SMqttSettings> m_runSettings;  // set: the command line's, for this run
};
