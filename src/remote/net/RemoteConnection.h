#pragma once

#include <QObject>

#include <cstddef>

#include "remote/ScpiSession.h"

class QTcpSocket;
class QTimer;
class CRemoteCommandGate;

// One client of the remote interface: its socket and its SCPI session. What the client sends
// is read in bounded pieces and fed to the session, and the answers are written back. The
// connection is dropped when the session says so (after its last answers), and when the
// client does not read its answers: past kMaxPendingOutputBytes waiting in the socket, so a
// stuck client cannot make the program's memory grow.
//
// Commands run one at a time for the whole server (CRemoteCommandGate): a setting's change
// pauses for the unit with the event loop running, and what arrives meanwhile, from this
// client or another, waits until the change is done.
//
// A peer that vanished without closing is found by TCP keep-alive; one that stays silent past
// the idle limit is closed. A client that closes its sending side after its last line
// ("echo '...;*OPC?' | nc -N") still gets the answers to what it sent: the socket closes its
// descriptor when it reads the end, so the connection keeps a second descriptor of its own to
// send them on.
class CRemoteConnection final : public QObject {
    Q_OBJECT

public:
    static constexpr qint64 kReadBufferBytes = 1 << 20;  // read from the network, not yet fed
    static constexpr size_t kFeedPieceBytes = 4096;
    static constexpr qint64 kMaxPendingOutputBytes = 4 << 20;
    // A connection being closed gets this long to send its last answers.
    static constexpr int kCloseGraceMs = 2000;
    // Keep-alive: probes after this long without traffic, this often, this many unanswered
    // before the peer counts as gone (about a minute and a half in all).
    static constexpr int kKeepAliveIdleSeconds = 60;
    static constexpr int kKeepAliveIntervalSeconds = 10;
    static constexpr int kKeepAliveProbes = 3;

    enum class EEnd { Closed, Refused, Backlog, Idle };

    // Takes the socket over. nIdleSeconds 0: no idle limit.
    CRemoteConnection(QTcpSocket* pSocket, CRemoteInstrument& instrument, CRemoteCommandGate& gate,
                      int nIdleSeconds, QObject* pParent = nullptr);
    ~CRemoteConnection() override;

    CScpiSession& Session() { return m_session; }
    // Feeds the session what the client sent, unless commands are held back now; then the
    // gate calls again once they may run.
    void Serve();
    // Closes the connection now, answers pending or not.
    void Abort();

signals:
    // The connection has ended and is being deleted; how it ended.
    void ended(CRemoteConnection* pConnection, CRemoteConnection::EEnd end);

private:
    void EnableKeepAlive();
    void FeedPiece(const char* pData, size_t nSize);
    void Write(const std::string& strAnswer);
    // The answers of a client that closed its sending side, on the connection's own
    // descriptor; what does not fit the system's send buffer now is lost with the client.
    void WriteAfterPeerClosed(const std::string& strAnswers);
    void CloseOwnDescriptor();
    // After its last answers, the connection closes; a client that reads nothing is cut.
    void CloseAfterAnswers(EEnd end);
    void OnDisconnected();
    // Told and deleted later, once no call of this connection is on the stack.
    void End();

    QTcpSocket* m_pSocket;
    CScpiSession m_session;
    CRemoteCommandGate& m_gate;
    QTimer* m_pIdleTimer = nullptr;  // a child; none without an idle limit
    int m_nOwnDescriptor = -1;       // a duplicate of the socket's, for answers after its end
    bool m_bPeerClosed = false;      // the client closed its side; what it sent is still served
    int m_nServing = 0;  // Serve calls on the stack: a change's pause may nest one event loop
    bool m_bClosing = false;
    bool m_bEnded = false;  // the socket has gone
    bool m_bEndTold = false;
    EEnd m_end = EEnd::Closed;
};
