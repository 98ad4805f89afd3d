#include "remote/net/RemoteConnection.h"

#include <QTcpSocket>
#include <QTimer>

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <utility>

#include "remote/net/RemoteCommandGate.h"

CRemoteConnection::CRemoteConnection(QTcpSocket* pSocket, CRemoteInstrument& instrument,
                                     CRemoteCommandGate& gate, int nIdleSeconds, QObject* pParent)
    : QObject(pParent), m_pSocket(pSocket), m_session(instrument), m_gate(gate)
{
    m_pSocket->setParent(this);
    m_nOwnDescriptor = ::fcntl(static_cast<int>(m_pSocket->socketDescriptor()), F_DUPFD_CLOEXEC, 0);
    EnableKeepAlive();
    if (nIdleSeconds > 0) {
        m_pIdleTimer = new QTimer(this);
        m_pIdleTimer->setSingleShot(true);
        m_pIdleTimer->setInterval(std::chrono::seconds(nIdleSeconds));
        connect(m_pIdleTimer, &QTimer::timeout, this, [this] {
            // A command that pauses for the unit is no silence.
            if (m_nServing == 0 && !m_bEnded && !m_bClosing) {
                CloseAfterAnswers(EEnd::Idle);
            }
        });
        m_pIdleTimer->start();
    }
    // Beyond this the socket stops reading from the network, and the client's sends wait.
    m_pSocket->setReadBufferSize(kReadBufferBytes);
    connect(m_pSocket, &QTcpSocket::readyRead, this, &CRemoteConnection::Serve);
    connect(m_pSocket, &QTcpSocket::disconnected, this, &CRemoteConnection::OnDisconnected);
}

CRemoteConnection::~CRemoteConnection()
{
    // The socket goes with this object; it says nothing more to it.
    m_pSocket->disconnect(this);
    CloseOwnDescriptor();
}

void CRemoteConnection::EnableKeepAlive()
{
    m_pSocket->setSocketOption(QAbstractSocket::KeepAliveOption, 1);
    const int nSocket = static_cast<int>(m_pSocket->socketDescriptor());
    for (const auto& [nOption, nValue] : {std::pair{TCP_KEEPIDLE, kKeepAliveIdleSeconds},
                                          std::pair{TCP_KEEPINTVL, kKeepAliveIntervalSeconds},
                                          std::pair{TCP_KEEPCNT, kKeepAliveProbes}}) {
        ::setsockopt(nSocket, IPPROTO_TCP, nOption, &nValue, sizeof nValue);
    }
}

void CRemoteConnection::CloseOwnDescriptor()
{
    if (m_nOwnDescriptor >= 0) {
        ::close(m_nOwnDescriptor);
        m_nOwnDescriptor = -1;
    }
}

void CRemoteConnection::Serve()
{
    if (m_bEnded && !m_bPeerClosed) {
        return;
    }
    if (m_bClosing) {
        // Whatever the client still sends is not run.
        m_pSocket->skip(m_pSocket->bytesAvailable());
        return;
    }
    if (!m_gate.Enter(*this)) {
        return;
    }
    if (m_pIdleTimer) {
        m_pIdleTimer->start();
    }
    ++m_nServing;
    std::array<char, kFeedPieceBytes> buffer{};
    // A client that closed its side is served what it sent before.
    while (!m_bClosing && (!m_bEnded || m_bPeerClosed)) {
        const qint64 nRead = m_pSocket->read(buffer.data(), buffer.size());
        if (nRead <= 0) {
            break;
        }
        FeedPiece(buffer.data(), static_cast<size_t>(nRead));
    }
    --m_nServing;
    m_gate.Leave();
    if (m_bEnded && m_nServing == 0) {
        End();
    }
}

void CRemoteConnection::FeedPiece(const char* pData, size_t nSize)
{
    const std::string strAnswers = m_session.Feed(pData, nSize);
    if (!strAnswers.empty()) {
        Write(strAnswers);
    }
    if (m_session.MustClose() && !m_bEnded) {
        CloseAfterAnswers(EEnd::Refused);
    }
}

void CRemoteConnection::Write(const std::string& strAnswers)
{
    if (m_bPeerClosed) {
        WriteAfterPeerClosed(strAnswers);
        return;
    }
    if (m_bEnded) {
        return;
    }
    m_pSocket->write(strAnswers.data(), static_cast<qint64>(strAnswers.size()));
    // Into the system's buffer now: a client that closes its side next would otherwise make
    // the socket close with the answer still in its own buffer.
    m_pSocket->flush();
    if (m_pSocket->bytesToWrite() > kMaxPendingOutputBytes) {
        m_end = EEnd::Backlog;
        Abort();
    }
}

void CRemoteConnection::WriteAfterPeerClosed(const std::string& strAnswers)
{
    size_t nSent = 0;
    while (m_nOwnDescriptor >= 0 && nSent < strAnswers.size()) {
        const ssize_t nWritten = ::send(m_nOwnDescriptor, strAnswers.data() + nSent,
                                        strAnswers.size() - nSent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (nWritten <= 0) {
            break;
        }
        nSent += static_cast<size_t>(nWritten);
    }
}

void CRemoteConnection::CloseAfterAnswers(EEnd end)
{
    m_bClosing = true;
    m_end = end;
    QTimer::singleShot(kCloseGraceMs, this, &CRemoteConnection::Abort);
    m_pSocket->disconnectFromHost();
}

void CRemoteConnection::Abort()
{
    if (!m_bEnded) {
        m_pSocket->abort();
        // An abort of a socket that was no longer connected says nothing.
        OnDisconnected();
    }
}

void CRemoteConnection::OnDisconnected()
{
    if (m_bEnded) {
        return;
    }
    m_bEnded = true;
    // The client closed its side with lines perhaps still unserved (they stay readable): they
    // are served, now or once the command running is done, and answered on the connection's
    // own descriptor, whose closing then ends the connection.
    m_bPeerClosed = !m_bClosing && m_pSocket->error() == QAbstractSocket::RemoteHostClosedError &&
                    m_nOwnDescriptor >= 0;
    if (!m_bPeerClosed) {
        CloseOwnDescriptor();
    }
    if (m_nServing > 0) {
        return;  // the command running goes on, and the connection ends after it
    }
    if (m_bPeerClosed) {
        Serve();  // ends the connection once served; waits its turn while a command runs
    } else {
        End();
    }
}

void CRemoteConnection::End()
{
    if (m_bEndTold) {
        return;
    }
    m_bEndTold = true;
    m_bPeerClosed = false;
    CloseOwnDescriptor();
    emit ended(this, m_end);
    deleteLater();
}
