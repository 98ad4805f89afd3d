#pragma once

#include <QObject>

#include <cstddef>

#include "remote/ScpiSession.h"

class QTcpSocket;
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
class CRemoteConnection final : public QObject {
    Q_OBJECT

public:
    static constexpr qint64 kReadBufferBytes = 1 << 20;  // read from the network, not yet fed
    static constexpr size_t kFeedPieceBytes = 4096;
    static constexpr qint64 kMaxPendingOutputBytes = 4 << 20;
    // A connection being closed gets this long to send its last answers.
    static constexpr int kCloseGraceMs = 2000;

    enum class EEnd { Closed, Refused, Backlog };

    // Takes the socket over.
    CRemoteConnection(QTcpSocket* pSocket, CRemoteInstrument& instrument, CRemoteCommandGate& gate,
                      QObject* pParent = nullptr);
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
    void FeedPiece(const char* pData, size_t nSize);
    void Write(const std::string& strAnswer);
    // After its last answers, the connection closes; a client that reads nothing is cut.
    void CloseAfterAnswers(EEnd end);
    void OnDisconnected();
    // Told and deleted later, once no call of this connection is on the stack.
    void End();

    QTcpSocket* m_pSocket;
    CScpiSession m_session;
    CRemoteCommandGate& m_gate;
    int m_nServing = 0;  // Serve calls on the stack: a change's pause may nest one event loop
    bool m_bClosing = false;
    bool m_bEnded = false;  // the socket has gone
    bool m_bEndTold = false;
    EEnd m_end = EEnd::Closed;
};
