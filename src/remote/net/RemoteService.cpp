/*
 * Ties the program's instrument, the server and both detector channels together. The service is a
 * sample sink of each channel, and a timer that runs only while listening delivers the channels'
 * buffered samples every kDrainMs. Delivered samples become points timed from the start of
 * listening and are offered to the server. Tap overflows are counted and passed on as lost points.
 */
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
    // Added here and removed in the destructor, so a channel never delivers to a destroyed
    // service.
    m_channel1.SampleSinks().Add(*this);
    m_channel2.SampleSinks().Add(*this);
}

CRemoteService::~CRemoteService()
{
    m_channel1.SampleSinks().Remove(*this);
    m_channel2.SampleSinks().Remove(*this);
}

QString CRemoteService::Listen(const QString& strAddress)
{
    // Parse gives either an address or an error text, and the error goes back to the user
    // unchanged.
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
        // Close also runs on failure: it stops the drain timer and emits stateChanged for the
        // connections the server already ended.
        Close();
        return QString("The remote interface cannot listen at %1: %2")
            .arg(address.Text(), strError);
    }
    // Channel 1's clock sets the origin for both channels. With an origin of 100.0 s, a sample at
    // 105.2 s becomes a point at 5.2 s.
    m_dOriginSeconds = m_channel1.SampleSeconds();
    m_drainTimer.start();
    emit stateChanged();
    return {};
}

void CRemoteService::Close()
{
    m_server.Close();
    m_drainTimer.stop();
    // No client collects now: the taps go off unless another sink wants them.
    Drain();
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
    m_channel1.SampleSinks().Deliver();
    m_channel2.SampleSinks().Deliver();
}

bool CRemoteService::WantsSamples(int nChannel) const
{
    return m_server.IsListening() && m_server.IsCollecting(nChannel);
}

void CRemoteService::TakeSamples(int nChannel, const std::vector<CSampleTap::SEntry>& entries,
                                 uint64_t nDropped)
{
    // A full tap is a loss for every client that collects, told like their own overflow.
    if (nDropped != 0) {
        // LostSamples counts only what the taps dropped.
        m_nLostSamples += nDropped;
        m_server.CountLostPoints(nChannel, nDropped);
    }
    if (entries.empty()) {
        return;
    }
    // The member vector is cleared, not rebuilt, so its capacity is reused from one delivery to
    // the next.
    m_points.clear();
    for (const CSampleTap::SEntry& entry : entries) {
        m_points.push_back(
            {entry.nSequence, entry.dTime - m_dOriginSeconds, entry.dValue, entry.bOutOfRange});
    }
    m_server.OfferPoints(nChannel, m_points.data(), m_points.size());
}
