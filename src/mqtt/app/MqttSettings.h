#pragma once

#include <QString>

#include <cstddef>

class CProfileStore;

// What the user chose for publishing, as the profile's [MQTT] section keeps it, or as the
// command line sets it for one run. It holds no secret: at most the path of the credentials
// file.
struct SMqttSettings {
    static constexpr const char* kSection = "MQTT";
    static constexpr int kDefaultIntervalMs = 1000;
    static constexpr int kShortestIntervalMs = 100;
    static constexpr int kLongestIntervalMs = 3600 * 1000;
    static constexpr int kDefaultQueueLimit = 2000;
    static constexpr int kSmallestQueueLimit = 10;
    static constexpr int kDefaultQueueBytes = 4 * 1024 * 1024;
    static constexpr int kSmallestQueueBytes = 16 * 1024;

    bool bEnabled = false;
    QString strBroker;      // "mqtt://host:1883" or "mqtts://host:8883"
    QString strPrefix;      // empty: "zentrix/HOST-PORT"
    QString strClientId;    // empty: "zentrix-HOST-PORT"
    int nQos = 0;           // 0 or 1
    int nIntervalMs = kDefaultIntervalMs;
    bool bEveryPoint = false;
    int nQueueLimit = kDefaultQueueLimit;  // messages waiting for the broker at most
    // Bytes of payload waiting at most: in the program's queue, and again in the client
    // library's (not yet written, or not yet acknowledged at QoS 1).
    int nQueueBytes = kDefaultQueueBytes;
    QString strCaFile;
    QString strCertFile;
    QString strKeyFile;
    QString strCredentialsFile;  // empty: the environment's, if any
    // Not kept: the name of the run's port (ttyUSB0), part of the default prefix and client
    // id, and whether the command line set broker or prefix for this run.
    QString strPortName;
    bool bFromCommandLine = false;

    static SMqttSettings Load(const CProfileStore& profile);
    // The run's: the profile's, with the broker and prefix the command line gave (empty: none)
    // and the port it named (a path under /dev or a name).
    static SMqttSettings ForRun(const CProfileStore& profile, const QString& strBroker,
                                const QString& strPrefix, const QString& strPort);
    void Save(CProfileStore& profile) const;

    QString Prefix() const;    // the one used: the chosen or the default
    QString ClientId() const;
};
