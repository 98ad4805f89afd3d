#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTest>

// A client of the remote interface in the test's own event loop: it writes lines and waits
// for answer lines, while the server runs on the same thread.
class CRemoteClient {
public:
    static constexpr int kWaitMs = 20000;

    explicit CRemoteClient(quint16 nPort)
    {
        m_socket.connectToHost(QHostAddress::LocalHost, nPort);
        m_bConnected = m_socket.waitForConnected(kWaitMs);
    }

    bool IsConnected() const { return m_bConnected; }
    void Send(const QByteArray& text) { m_socket.write(text); }
    // The next answer line without its "\n"; empty when none came.
    QByteArray Line()
    {
        // Whether it came or not is told by what can be read afterwards.
        static_cast<void>(
            QTest::qWaitFor([this] { return m_socket.canReadLine() || IsClosed(); }, kWaitMs));
        return m_socket.canReadLine() ? m_socket.readLine().chopped(1) : QByteArray();
    }
    QByteArray Query(const QByteArray& query)
    {
        Send(query + "\n");
        return Line();
    }
    bool IsClosed() const { return m_socket.state() == QAbstractSocket::UnconnectedState; }
    bool WaitClosed()
    {
        return QTest::qWaitFor([this] { return IsClosed(); }, kWaitMs);
    }

    QTcpSocket m_socket;

private:
    bool m_bConnected = false;
};
