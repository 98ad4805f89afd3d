/*
 * Accepts TCP clients into connections that all share one command gate. A client past the limit
 * gets an error line and is refused. The list of live connections follows each connection's ended
 * signal. Points and lost counts from the service go to every connection's session, and each
 * session decides whether it collects that channel.
 */
#include "remote/net/RemoteServer.h"

#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

CRemoteServer::CRemoteServer(CRemoteInstrument& instrument, QObject* pParent)
    : QObject(pParent), m_instrument(instrument)
{
    connect(&m_server, &QTcpServer::newConnection, this, &CRemoteServer::OnNewConnection);
}

CRemoteServer::~CRemoteServer()
{
    // Before the gate they use goes.
    for (CRemoteConnection* pConnection : m_connections) {
        // Cutting the ended link first keeps OnEnded from erasing from m_connections while this
        // loop walks it.
        pConnection->disconnect(this);
        delete pConnection;
    }
}

bool CRemoteServer::Listen(const SRemoteAddress& address, QString& strError)
{
    // Ends the connections of any earlier listen, so a failed listen leaves no clients behind.
    Close();
    if (!m_server.listen(address.address, address.nPort)) {
        strError = m_server.errorString();
        return false;
    }
    return true;
}

void CRemoteServer::Close()
{
    m_server.close();
    // Each says it has ended, and leaves the list, as it goes.
    const std::vector<CRemoteConnection*> connections = m_connections;
    // The loop walks a copy because each Abort leads to an erase from m_connections through
    // OnEnded.
    for (CRemoteConnection* pConnection : connections) {
        pConnection->Abort();
    }
}

SRemoteAddress CRemoteServer::Address() const
{
    SRemoteAddress address;
    address.address = m_server.serverAddress();
    address.nPort = m_server.serverPort();
    return address;
}

bool CRemoteServer::IsCollecting(int nChannel) const
{
    return std::ranges::any_of(m_connections, [nChannel](CRemoteConnection* pConnection) {
        return pConnection->Session().IsCollecting(nChannel);
    });
}

void CRemoteServer::OfferPoints(int nChannel, const CRemoteInstrument::SPoint* pFirst,
                                size_t nCount)
{
    for (CRemoteConnection* pConnection : m_connections) {
        pConnection->Session().OfferPoints(nChannel, pFirst, nCount);
    }
}

void CRemoteServer::CountLostPoints(int nChannel, uint64_t nCount)
{
    for (CRemoteConnection* pConnection : m_connections) {
        pConnection->Session().CountLostPoints(nChannel, nCount);
    }
}

void CRemoteServer::OnNewConnection()
{
    // Takes every socket that is waiting, not only the first.
    while (QTcpSocket* pSocket = m_server.nextPendingConnection()) {
        // The limit is checked for each socket. With a limit of 4 and four clients, the fifth is
        // refused, and because it never enters the list the count stays 4.
        if (Clients() >= m_limits.nMaxClients) {
            Refuse(pSocket);
            continue;
        }
        auto* pConnection =
            new CRemoteConnection(pSocket, m_instrument, m_gate, m_limits.nIdleSeconds, this);
        connect(pConnection, &CRemoteConnection::ended, this, &CRemoteServer::OnEnded);
        m_connections.push_back(pConnection);
        emit clientsChanged();
        // Bytes may have come with the connection.
        pConnection->Serve();
    }
}

void CRemoteServer::OnEnded(CRemoteConnection* pConnection, CRemoteConnection::EEnd end)
{
    std::erase(m_connections, pConnection);
    // Only drops for unread answers are counted; the other ends just change the client count.
    if (end == CRemoteConnection::EEnd::Backlog) {
        ++m_nBacklogDrops;
    }
    emit clientsChanged();
}

QByteArray CRemoteServer::TooManyClientsLine(int nMaxClients)
{
    return QString("-200,\"Execution error;too many clients: at most %1 at once\"\n")
        .arg(nMaxClients)
        .toLatin1();
}

void CRemoteServer::Refuse(QTcpSocket* pSocket) const
{
    // No connection owns a refused socket, so it deletes itself once it disconnects.
    connect(pSocket, &QTcpSocket::disconnected, pSocket, &QObject::deleteLater);
    pSocket->write(TooManyClientsLine(m_limits.nMaxClients));
    pSocket->disconnectFromHost();
    // A client that does not take the line in time is cut.
    QTimer::singleShot(CRemoteConnection::kCloseGraceMs, pSocket, &QTcpSocket::abort);
}
