#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "channel/SampleSinks.h"
#include "mqtt/IntervalFigures.h"
#include "mqtt/MqttMessages.h"
#include "mqtt/MqttOutbox.h"
#include "mqtt/app/MqttSettings.h"
#include "mqtt/client/MqttClient.h"
#include "remote/app/ProgramInstrument.h"

// Publishing a run's readings to an MQTT broker, with or without a window: each channel's
// samples (a sink of its tap) gathered into the interval's figures and, when asked, batches of
// every point; the channels' settings and the program's state as retained messages. Messages
// go through a bounded outbox to the client's own thread, so nothing here waits on the
// network. Lives on the UI thread.
class CMqttPublisher final : public QObject, private CSampleSink {
    Q_OBJECT

public:
    static constexpr int kDeliverMs = 50;    // the taps drained
    static constexpr int kBatchMs = 250;     // a channel's points sent
    static constexpr int kWatchMs = 250;     // settings, state and the client looked at
    static constexpr size_t kMaxPointsPerMessage = 5000;

    explicit CMqttPublisher(const CProgramInstrument::SParts& parts, QObject* pParent = nullptr);
    ~CMqttPublisher() override;

    // Publishes as the settings say from now on (their Enabled aside); empty when it does,
    // otherwise why it cannot (a broker address, a prefix or a credentials file that does
    // not do). What published before stops first.
    QString Start(const SMqttSettings& settings);
    // Says "offline" (retained) and leaves the broker.
    void Stop();
    bool IsOn() const { return m_pClient != nullptr; }

    // For the status bar: "MQTT: connected", "MQTT: offline, retrying", with the messages
    // dropped so far; empty when off.
    QString StatusText() const;
    // Why the last attempt failed, for the user; empty when none did.
    QString LastError() const;
    uint64_t Dropped() const { return m_outbox ? m_outbox->Dropped() : 0; }
    QString Broker() const { return QString::fromStdString(m_address.Text()); }

signals:
    // Connected, lost, or messages dropped: the status text changed.
    void stateChanged();
    // A change worth a line in a log: connected, offline and why.
    void notice(const QString& strText);

private:
    struct SChannelPublication {
        CIntervalFigures figures;
        std::vector<MqttMessages::SPoint> points;
        MqttMessages::SHeadText head;
        bool bHead = false;
        std::string strSettingsPayload;
    };

    bool WantsSamples(int nChannel) const override;
    void TakeSamples(int nChannel, const std::vector<CSampleTap::SEntry>& entries,
                     uint64_t nDropped) override;
    void Deliver();
    void PublishIntervals();
    void PublishPoints();
    void Watch();
    void WatchChannel(int nChannel);
    void WatchClient();
    void PostState(const std::string& strState);
    CDetectorChannel& Channel(int nChannel) const;

    CDetectorChannel& m_channel1;
    CDetectorChannel& m_channel2;
    CProgramInstrument m_instrument;
    QTimer m_deliverTimer;
    QTimer m_intervalTimer;
    QTimer m_batchTimer;
    QTimer m_watchTimer;
    SMqttAddress m_address;
    std::string m_strPrefix;
    bool m_bEveryPoint = false;
    std::array<SChannelPublication, 2> m_channels;
    MqttMessages::Clock::time_point m_intervalStart;
    std::string m_strState;
    std::unique_ptr<CMqttOutbox> m_outbox;
    std::unique_ptr<CMqttClient> m_pClient;  // after the outbox it drains
    CMqttClient::EState m_shownState = CMqttClient::EState::Connecting;
    std::string m_strShownError;
    uint64_t m_nShownDropped = 0;
    uint64_t m_nDroppedAtLoss = 0;
};
