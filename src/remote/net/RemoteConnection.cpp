#include "remote/net/RemoteConnection.h"

#include <QTcpSocket>
#include <QTimer>

#include <array>

#include "remote/net/RemoteCommandGate.h"

CRemoteConnection::CRemoteConnection(QTcpSocket* pSocket, CRemoteInstrument& instrument,
                                     CRemoteCommandGate& gate, QObject* pParent)
    : QObject(pParent), m_pSocket(pSocket), m_session(instrument), m_gate(gate)
{
    m_pSocket->setParent(this);
    // Beyond this the socket stops reading from the network, and the client's sends wait.
    m_pSocket->setReadBufferSize(kReadBufferBytes);
    connect(m_pSocket, &QTcpSocket::readyRead, this, &CRemoteConnection::Serve);
    connect(m_pSocket, &QTcpSocket::disconnected, this, &CRemoteConnection::OnDisconnected);
}

CRemoteConnection::~CRemoteConnection()
{
    // The socket goes with this object; it says nothing more to it.
    m_pSocket->disconnect(this);
}

void CRemoteConnection::Serve()
{
    if (m_bEnded) {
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
    ++m_nServing;
    std::array<char, kFeedPieceBytes> buffer{};
    while (!m_bClosing && !m_bEnded) {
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
    if (m_bEnded) {
        return;
    }
    m_pSocket->write(strAnswers.data(), static_cast<qint64>(strAnswers.size()));
    if (m_pSocket->bytesToWrite() > kMaxPendingOutputBytes) {
        m_end = EEnd::Backlog;
        Abort();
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
    if (m_nServing == 0) {
        End();
    }
}

void CRemoteConnection::End()
{
    if (m_bEndTold) {
        return;
    }
    m_bEndTold = true;
    emit ended(this, m_end);
    deleteLater();
}
