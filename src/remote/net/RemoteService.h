#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <vector>

#include "channel/SampleSinks.h"
#include "remote/app/ProgramInstrument.h"
#include "remote/net/RemoteAddress.h"
#include "remote/net/RemoteServer.h"

// The remote interface of a run, with or without a window: the server, the program's
// instrument it answers against, and the channels' sample taps, drained every kDrainMs into
// the clients that collect points. The service is one of the channels' sample sinks: it wants
// a channel's samples only while some client collects its points. Lives on the UI thread.
class CRemoteService final : public QObject, private CSampleSink {
    Q_OBJECT

public:
    static constexpr int kDrainMs = 20;

    explicit CRemoteService(const CProgramInstrument::SParts& parts, QObject* pParent = nullptr);
    ~CRemoteService() override;

    // Listens at "[ADDRESS:]PORT"; empty when it does, otherwise what went wrong, for the
    // user. Listening somewhere else first closes what listened before.
    QString Listen(const QString& strAddress);
    QString Listen(const SRemoteAddress& address);
    void Close();
    // For the clients that connect from now on.
    void SetLimits(const SRemoteLimits& limits) { m_server.SetLimits(limits); }
    bool IsListening() const { return m_server.IsListening(); }
    // Where it listens, the port chosen included; empty when it does not.
    QString Address() const;
    // For the window's status bar: "Remote: 127.0.0.1:5025" and the clients; empty when off.
    QString StatusText() const;

    CRemoteServer& Server() { return m_server; }
    // Samples the taps dropped because the UI thread did not drain them in time.
    uint64_t LostSamples() const { return m_nLostSamples; }

signals:
    // Listening started or stopped, or a client came or went.
    void stateChanged();

private:
    void Drain();
    bool WantsSamples(int nChannel) const override;
    void TakeSamples(int nChannel, const std::vector<CSampleTap::SEntry>& entries,
                     uint64_t nDropped) override;

    CDetectorChannel& m_channel1;
    CDetectorChannel& m_channel2;
    CProgramInstrument m_instrument;
    CRemoteServer m_server;
    QTimer m_drainTimer;
    // Points count their time from when the interface began to listen.
    double m_dOriginSeconds = 0.0;
    uint64_t m_nLostSamples = 0;
    std::vector<CRemoteInstrument::SPoint> m_points;
};
