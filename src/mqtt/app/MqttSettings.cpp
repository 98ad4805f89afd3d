/*
 * Reads and writes the publishing settings in the profile's MQTT section and derives the prefix
 * and client id actually used. Load starts from the struct's defaults and overrides a number only
 * when its stored text parses, clamping it or raising it into the allowed range. ForRun lays the
 * command line's broker, prefix and port over the profile's values, and Save writes every kept
 * field back as text.
 */
#include "mqtt/app/MqttSettings.h"

#include <QSysInfo>

#include <algorithm>

#include "mqtt/MqttMessages.h"
#include "settings/ProfileStore.h"

namespace {

constexpr const char* kEnabled = "Enabled";
constexpr const char* kBroker = "Broker";
constexpr const char* kPrefix = "TopicPrefix";
constexpr const char* kClientId = "ClientId";
constexpr const char* kQos = "QoS";
constexpr const char* kInterval = "IntervalMs";
constexpr const char* kEveryPoint = "EveryPoint";
constexpr const char* kQueueLimit = "QueueLimit";
constexpr const char* kQueueBytes = "QueueBytes";
constexpr const char* kCaFile = "CAFile";
constexpr const char* kCertFile = "CertFile";
constexpr const char* kKeyFile = "KeyFile";
constexpr const char* kCredentialsFile = "CredentialsFile";

}  // namespace

SMqttSettings SMqttSettings::Load(const CProfileStore& profile)
{
    const auto entry = [&profile](const char* pszEntry) {
        return profile.GetProfileString(kSection, pszEntry);
    };
    SMqttSettings settings;
    // Only the exact text "1" turns a flag on; any other text reads as off.
    settings.bEnabled = entry(kEnabled) == "1";
    settings.strBroker = entry(kBroker);
    settings.strPrefix = entry(kPrefix);
    settings.strClientId = entry(kClientId);
    settings.nQos = entry(kQos) == "1" ? 1 : 0;
    bool bNumber = false;
    // A value that does not parse leaves the default; one out of range is clamped, e.g. 20 becomes
    // 100 and 5000000 becomes 3600000.
    const int nInterval = entry(kInterval).toInt(&bNumber);
    if (bNumber) {
        settings.nIntervalMs = std::clamp(nInterval, kShortestIntervalMs, kLongestIntervalMs);
    }
    settings.bEveryPoint = entry(kEveryPoint) == "1";
    // Queue limits are only raised to their minimum and never capped: 3 becomes 10.
    const int nQueueLimit = entry(kQueueLimit).toInt(&bNumber);
    if (bNumber) {
        settings.nQueueLimit = std::max(nQueueLimit, kSmallestQueueLimit);
    }
    const int nQueueBytes = entry(kQueueBytes).toInt(&bNumber);
    if (bNumber) {
        settings.nQueueBytes = std::max(nQueueBytes, kSmallestQueueBytes);
    }
    settings.strCaFile = entry(kCaFile);
    settings.strCertFile = entry(kCertFile);
    settings.strKeyFile = entry(kKeyFile);
    settings.strCredentialsFile = entry(kCredentialsFile);
    return settings;
}

SMqttSettings SMqttSettings::ForRun(const CProfileStore& profile, const QString& strBroker,
                                    const QString& strPrefix, const QString& strPort)
{
    SMqttSettings settings = Load(profile);
    // A port given as a path loses its /dev/ prefix, so /dev/ttyUSB0 becomes ttyUSB0; a bare name
    // is kept as it is.
    settings.strPortName = strPort.startsWith("/dev/") ? strPort.mid(5) : strPort;
    // A broker from the command line also turns publishing on for the run; bFromCommandLine
    // records that the broker or the prefix came from there.
    if (!strBroker.isEmpty()) {
        settings.bEnabled = true;
        settings.strBroker = strBroker;
        settings.bFromCommandLine = true;
    }
    if (!strPrefix.isEmpty()) {
        settings.strPrefix = strPrefix;
        settings.bFromCommandLine = true;
    }
    return settings;
}

void SMqttSettings::Save(CProfileStore& profile) const
{
    const auto write = [&profile](const char* pszEntry, const QString& strValue) {
        profile.WriteProfileString(kSection, pszEntry, strValue);
    };
    write(kEnabled, bEnabled ? "1" : "0");
    write(kBroker, strBroker);
    write(kPrefix, strPrefix);
    write(kClientId, strClientId);
    write(kQos, QString::number(nQos));
    write(kInterval, QString::number(nIntervalMs));
    write(kEveryPoint, bEveryPoint ? "1" : "0");
    write(kQueueLimit, QString::number(nQueueLimit));
    write(kQueueBytes, QString::number(nQueueBytes));
    write(kCaFile, strCaFile);
    write(kCertFile, strCertFile);
    write(kKeyFile, strKeyFile);
    write(kCredentialsFile, strCredentialsFile);
}

QString SMqttSettings::Prefix() const
{
    // An empty prefix yields the default built from the host name and the port name; ClientId
    // works the same way.
    return strPrefix.isEmpty()
               ? QString::fromStdString(MqttMessages::DefaultPrefix(
                     QSysInfo::machineHostName().toStdString(), strPortName.toStdString()))
               : strPrefix;
}

QString SMqttSettings::ClientId() const
{
    return strClientId.isEmpty()
               ? QString::fromStdString(MqttMessages::DefaultClientId(
                     QSysInfo::machineHostName().toStdString(), strPortName.toStdString()))
               : strClientId;
}
