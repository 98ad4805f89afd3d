#include "remote/net/RemoteService.h"

#include "channel/DetectorChannel.h"

CRemoteService::CRemoteService(const CProgramInstrument::SParts& parts, QObject* pParent)
    : QObject(pParent),
      m_channel1(parts.channel1),
      m_channel2(parts.channel2),
      m_instrument(parts),
      m_server(m_instrument)
{
    m_drainTimer.setInterval(kDrainMs);
    connect(&m_drainTimer, &QTimer::timeout, this, &CRemoteService::Drain);
    connect(&m_server, &CRemoteServer::clientsChanged, this, &CRemoteService::stateChanged);
}

CRemoteService::~CRemoteService()
{
    SwitchTapsOff();
}

QString CRemoteService::Listen(const QString& strAddress)
{
    const auto parsed = SRemoteAddress::Parse(strAddress);
    if (const QString* pError = std::get_if<QString>(&parsed)) {
        return *pError;
    }
    return Listen(std::get<SRemoteAddress>(parsed));
}

QString CRemoteService::Listen(const SRemoteAddress& address)
{
    QString strError;
    if (!m_server.Listen(address, strError)) {
        Close();
        return QString("The remote interface cannot listen at %1: %2")
            .arg(address.Text(), strError);
    }
    m_dOriginSeconds = m_channel1.SampleSeconds();
    m_drainTimer.start();
    emit stateChanged();
    return {};
}

void CRemoteService::Close()
{
    m_server.Close();
    m_drainTimer.stop();
    SwitchTapsOff();
    emit stateChanged();
}

QString CRemoteService::Address() const
{
    return IsListening() ? m_server.Address().Text() : QString();
}

QString CRemoteService::StatusText() const
{
    if (!IsListening()) {
        return {};
    }
    const int nClients = m_server.Clients();
    return nClients == 0 ? QString("Remote: %1").arg(Address())
                         : QString("Remote: %1 (%2 %3)")
                               .arg(Address())
                               .arg(nClients)
                               .arg(nClients == 1 ? "client" : "clients");
}

void CRemoteService::Drain()
{
    DrainChannel(m_channel1);
    DrainChannel(m_channel2);
}

void CRemoteService::DrainChannel(CDetectorChannel& channel)
{
    CSampleTap& tap = channel.SampleTap();
    const bool bWanted = m_server.IsCollecting(channel.m_nChannel);
    tap.SetEnabled(bWanted);
    if (!bWanted) {
        return;
    }
    m_entries.clear();
    tap.Drain(m_entries);
    // A full tap is a loss for every client that collects, told like their own overflow.
    if (const uint64_t nDropped = tap.TakeDropped(); nDropped != 0) {
        m_nLostSamples += nDropped;
        m_server.CountLostPoints(channel.m_nChannel, nDropped);
    }
    if (m_entries.empty()) {
        return;
    }
    m_points.clear();
    for (const CSampleTap::SEntry& entry : m_entries) {
        m_points.push_back({entry.nSequence, entry.dTime - m_dOriginSeconds, entry.dValue});
    }
    m_server.OfferPoints(channel.m_nChannel, m_points.data(), m_points.size());
}

void CRemoteService::SwitchTapsOff()
{
    m_channel1.SampleTap().SetEnabled(false);
    m_channel2.SampleTap().SetEnabled(false);
}
