#pragma once

#include <QString>

class CProfileStore;

// What the user chose for publishing, as the profile's [MQTT] section keeps it. It holds no
// secret: at most the path of the credentials file.
struct SMqttSettings {
    static constexpr const char* kSection = "MQTT";
    static constexpr int kDefaultIntervalMs = 1000;
    static constexpr int kShortestIntervalMs = 100;
    static constexpr int kLongestIntervalMs = 3600 * 1000;
    static constexpr int kDefaultQueueLimit = 2000;
    static constexpr int kSmallestQueueLimit = 10;

    bool bEnabled = false;
    QString strBroker;      // "mqtt://host:1883" or "mqtts://host:8883"
    QString strPrefix;      // empty: "zentrix/HOST"
    QString strClientId;    // empty: "zentrix-HOST"
    int nQos = 0;           // 0 or 1
    int nIntervalMs = kDefaultIntervalMs;
    bool bEveryPoint = false;
    int nQueueLimit = kDefaultQueueLimit;  // messages waiting for the broker at most
    QString strCaFile;
    QString strCertFile;
    QString strKeyFile;
    QString strCredentialsFile;  // empty: the environment's, if any

    static SMqttSettings Load(const CProfileStore& profile);
    void Save(CProfileStore& profile) const;

    QString Prefix() const;    // the one used: the chosen or the default
    QString ClientId() const;
};
