#pragma once

#include <QObject>
#include <QString>
#include <QTcpServer>

#include <cstddef>
#include <vector>

#include "remote/RemoteInstrument.h"
#include "remote/net/RemoteAddress.h"
#include "remote/net/RemoteCommandGate.h"
#include "remote/net/RemoteConnection.h"
#include "remote/net/RemoteLimits.h"

// The remote interface's TCP server, on the UI thread's event loop: one SCPI session per
// client, at most the limits' number at once (one more is told so in a line and closed), a
// client silent past the idle limit closed, every command run one at a time
// (CRemoteCommandGate). It hands new points of a channel to the clients that collect them.
class CRemoteServer final : public QObject {
    Q_OBJECT

public:
    // What a client past the limit is told before it is closed.
    static QByteArray TooManyClientsLine(int nMaxClients);

    explicit CRemoteServer(CRemoteInstrument& instrument, QObject* pParent = nullptr);
    ~CRemoteServer() override;

    // For the connections from now on.
    void SetLimits(const SRemoteLimits& limits) { m_limits = limits; }
    const SRemoteLimits& Limits() const { return m_limits; }

    // Port 0 takes any free port (Address() tells which). False, with the reason, when the
    // address cannot be listened on.
    bool Listen(const SRemoteAddress& address, QString& strError);
    // Stops listening and closes every connection.
    void Close();
    bool IsListening() const { return m_server.isListening(); }
    SRemoteAddress Address() const;

    int Clients() const { return static_cast<int>(m_connections.size()); }
    // Clients dropped because they did not read their answers.
    int BacklogDrops() const { return m_nBacklogDrops; }

    bool IsCollecting(int nChannel) const;
    void OfferPoints(int nChannel, const CRemoteInstrument::SPoint* pFirst, size_t nCount);
    // Samples of a channel that never reached the clients collecting it.
    void CountLostPoints(int nChannel, uint64_t nCount);

signals:
    void clientsChanged();

private:
    void OnNewConnection();
    void OnEnded(CRemoteConnection* pConnection, CRemoteConnection::EEnd end);
    void Refuse(QTcpSocket* pSocket) const;

    CRemoteInstrument& m_instrument;
    QTcpServer m_server;
    CRemoteCommandGate m_gate;
    SRemoteLimits m_limits;
    std::vector<CRemoteConnection*> m_connections;  // children of this object
    int m_nBacklogDrops = 0;
};
