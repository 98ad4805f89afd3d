#pragma once

#include <QGuiApplication>
#include <QHostAddress>
#include <QMap>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

// A small HTTP server on 127.0.0.1 for one test: each path gets a canned answer (a body, a
// redirect, an error status, no answer at all, or the start of one and then silence), and the
// server keeps the requests it saw and the cursor the program showed while it waited.
class CLocalHttpServer {
public:
    static constexpr const char* kVersionFilePath = "/software/update/Zentrix_Kelvra.txt";

    CLocalHttpServer()
    {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket* pSocket = m_server.nextPendingConnection()) {
                QObject::connect(pSocket, &QTcpSocket::readyRead, pSocket,
                                 [this, pSocket] { OnRequestBytes(pSocket); });
            }
        });
    }

    QString Server() const { return QString("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    QString Address(const QString& strPath = kVersionFilePath) const { return Server() + strPath; }

    void Answer(const QByteArray& body, const QString& strPath = kVersionFilePath)
    {
        m_answers[strPath] = Response("200 OK", {}, body);
    }
    void AnswerStatus(const QByteArray& status, const QString& strPath = kVersionFilePath)
    {
        m_answers[strPath] = Response(status, {}, status);
    }
    void Redirect(const QByteArray& location, const QString& strPath = kVersionFilePath)
    {
        m_answers[strPath] = Response("302 Found", "Location: " + location + "\r\n", {});
    }
    // Accepts the request and says nothing, as a hung server does.
    void NeverAnswer(const QString& strPath = kVersionFilePath) { m_answers[strPath] = {}; }
    void DelayAnswers(int nMilliseconds) { m_nDelayMs = nMilliseconds; }
    // Sends the headers and the first nBodyBytes of every answer's body, then hangs with the
    // connection left open.
    void HangInsideBody(int nBodyBytes) { m_nHangInsideBody = nBodyBytes; }

    const QList<QByteArray>& Requests() const { return m_requests; }
    const QList<Qt::CursorShape>& CursorsSeen() const { return m_cursors; }

private:
    static QByteArray Response(const QByteArray& status, const QByteArray& headers,
                               const QByteArray& body)
    {
        return "HTTP/1.1 " + status + "\r\nContent-Length: " + QByteArray::number(body.size()) +
               "\r\nConnection: close\r\n" + headers + "\r\n" + body;
    }

    void OnRequestBytes(QTcpSocket* pSocket)
    {
        QByteArray& request = m_pending[pSocket];
        request += pSocket->readAll();
        if (!request.contains("\r\n\r\n")) {
            return;
        }
        m_requests << request;
        const QCursor* pCursor = QGuiApplication::overrideCursor();
        m_cursors << (pCursor ? pCursor->shape() : Qt::ArrowCursor);
        const QString strPath = QString::fromLatin1(request.split(' ').value(1));
        const QByteArray response =
            m_answers.value(strPath, Response("404 Not Found", {}, "not here"));
        if (response.isEmpty()) {
            return;
        }
        QTimer::singleShot(m_nDelayMs, pSocket, [pSocket, response, nHang = m_nHangInsideBody] {
            if (nHang >= 0) {
                pSocket->write(response.left(response.indexOf("\r\n\r\n") + 4 + nHang));
                return;
            }
            pSocket->write(response);
            pSocket->disconnectFromHost();
        });
    }

    QTcpServer m_server;
    QMap<QString, QByteArray> m_answers;
    QMap<QTcpSocket*, QByteArray> m_pending;
    QList<QByteArray> m_requests;
    QList<Qt::CursorShape> m_cursors;
    int m_nDelayMs = 0;
    int m_nHangInsideBody = -1;
};
