#pragma once

#include <QObject>
#include <QSocketNotifier>

// Turns SIGTERM and SIGINT (a logout, a shutdown, Ctrl+C in the terminal, a service manager
// stopping the program) into a signal of the event loop, so the program can end its
// recordings and let the unit go instead of dying with lines still in its buffers. The
// handler only writes a byte to a socket pair; everything else runs on the UI thread. One
// object per program.
class CTerminationSignal final : public QObject {
    Q_OBJECT

public:
    explicit CTerminationSignal(QObject* pParent = nullptr);
    ~CTerminationSignal() override;

signals:
    void received();

private:
    static void OnSignal(int nSignal);
    void OnReadable();

    QSocketNotifier* m_pNotifier = nullptr;
};
