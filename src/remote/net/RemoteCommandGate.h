#pragma once

#include <QObject>
#include <QPointer>

#include <vector>

class CRemoteConnection;

// Remote commands run one at a time. A change of a setting pauses for the unit with the event
// loop running, so that the window goes on painting; a client's bytes that arrive meanwhile
// must not start another command inside it. They wait here, connection by connection in the
// order they came, and are served once the running command is done.
class CRemoteCommandGate final : public QObject {
    Q_OBJECT

public:
    // True when the caller may run commands now; otherwise the connection waits its turn.
    bool Enter(CRemoteConnection& connection);
    // The command is done: those that waited are served, from the event loop.
    void Leave();
    bool IsBusy() const { return m_bBusy; }

private:
    void ServeWaiting();

    bool m_bBusy = false;
    std::vector<QPointer<CRemoteConnection>> m_waiting;
};
