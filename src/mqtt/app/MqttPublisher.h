#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <variant>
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
    // How long the retained state and settings wait for the unit at most: a subscriber is not
    // told "closed" and "no head" while the first connection is still being made.
    static constexpr std::chrono::seconds kFirstStateWait{15};

    explicit CMqttPublisher(const CProgramInstrument::SParts& parts, QObject* pParent = nullptr);
    ~CMqttPublisher() override;

    // Publishes as the settings say from now on (their Enabled aside); empty when it does,
    // otherwise why it cannot (a broker address, a prefix or a credentials file that does
    // not do). What published before stops first.
    QString Start(const SMqttSettings& settings);
    // Empty when Start would take the settings; otherwise why not. Changes nothing.
    static QString Check(const SMqttSettings& settings);
    // Says "offline" (retained) and leaves the broker.
    void Stop();
    bool IsOn() const { return m_pClient != nullptr; }

    // For the status bar: "MQTT: connected", "MQTT: offline, retrying", with the messages
    // dropped so far; empty when off.
    QString StatusText() const;
    // Why the last attempt failed, for the user; empty when none did.
    QString LastError() const;
    // Why publishing does not go as it should, for the status bar's tooltip and the dialog:
    // the last failure while not connected, the broker's last refusal of a message, the
    // messages lost; empty when all is well.
    QString Reason() const;
    // Messages that did not reach the broker: dropped while waiting, or refused.
    uint64_t Dropped() const { return m_outbox ? m_outbox->Dropped() : 0; }
    uint64_t Refused() const { return m_outbox ? m_outbox->Refused() : 0; }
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
        // The wall-clock time of the channel's time 0, taken once, so that the points' times
        // keep the channel's own steady order; taken again when the channel's time starts over.
        MqttMessages::Clock::time_point timeZero;
        double dLastTime = -1.0;  // below any: no point yet
    };

    bool WantsSamples(int nChannel) const override;
    void TakeSamples(int nChannel, const std::vector<CSampleTap::SEntry>& entries,
                     uint64_t nDropped) override;
    void Deliver();
    void PublishIntervals();
    void PublishPoints();
    void Watch();
    bool UnitKnown();
    void WatchChannel(int nChannel);
    void WatchClient();
    void TellLosses();
    void PostState(const std::string& strState);
    static std::variant<CMqttClient::SOptions, QString> ClientOptions(
        const SMqttSettings& settings);
    CDetectorChannel& Channel(int nChannel) const;

    const CLinkState& m_linkState;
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
    std::chrono::steady_clock::time_point m_startTime;
    bool m_bUnitKnown = false;
    std::string m_strState;
    std::unique_ptr<CMqttOutbox> m_outbox;
    std::unique_ptr<CMqttClient> m_pClient;  // after the outbox it drains
    CMqttClient::EState m_shownState = CMqttClient::EState::Connecting;
    std::string m_strShownError;
    uint64_t m_nShownDropped = 0;
    uint64_t m_nShownRefused = 0;
    uint64_t m_nDroppedAtLoss = 0;
    bool m_bDroppingTold = false;  // while connected: that messages are dropped was logged
    std::string m_strShownRefusal;
};
