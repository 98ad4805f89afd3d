/*
 * Lets one command run at a time across all connections. A connection that arrives while a command
 * runs is queued at most once, and the queue is served after Leave.
 */
#include "remote/net/RemoteCommandGate.h"

#include <QTimer>

#include <algorithm>

#include "remote/net/RemoteConnection.h"

bool CRemoteCommandGate::Enter(CRemoteConnection& connection)
{
    if (!m_bBusy) {
        m_bBusy = true;
        return true;
    }
    const auto isThis = [&connection](const QPointer<CRemoteConnection>& pWaiting) {
        return pWaiting == &connection;
    };
    // A connection already waiting is not added again, since one Serve reads until no bytes
    // remain.
    if (std::ranges::none_of(m_waiting, isThis)) {
        m_waiting.emplace_back(&connection);
    }
    return false;
}

void CRemoteCommandGate::Leave()
{
    m_bBusy = false;
    if (!m_waiting.empty()) {
        // From the event loop: the one that leaves is still on the stack.
        QTimer::singleShot(0, this, &CRemoteCommandGate::ServeWaiting);
    }
}

void CRemoteCommandGate::ServeWaiting()
{
    std::vector<QPointer<CRemoteConnection>> waiting;
    // The swap empties the queue first, so a connection that finds the gate busy again while being
    // served queues anew; deleted connections are skipped.
    waiting.swap(m_waiting);
    for (const QPointer<CRemoteConnection>& pConnection : waiting) {
        if (pConnection) {
            pConnection->Serve();
        }
    }
}
