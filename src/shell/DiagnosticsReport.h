#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include "common/Clock.h"
#include "shell/TimerLateness.h"

class CMainFrame;

// Keeps a small text file of how the program is doing, for long unattended runs: the samples
// received on each channel, framing errors and the bytes skipped at them, how often the unit
// was found again after a loss, and how late the time graph's timer ticks come. The file is
// replaced whole once a second and when the program quits, so a reader never sees half of it. One
// "name value" pair a line.
class CDiagnosticsReport final : public QObject {
    Q_OBJECT

public:
    static constexpr int kWriteIntervalMs = 1000;

    CDiagnosticsReport(QString strPath, const CMainFrame& frame, const CClock& clock,
                       QObject* pParent = nullptr);

    // Replaces the file with the present figures; a failure is told once on standard error.
    void Write();
    QString Text() const;

private:
    const QString m_strPath;
    const CMainFrame& m_frame;
    const CClock& m_clock;
    CTimerLateness m_graphTimerLateness;
    const int64_t m_start;  // the clock when the report began
    QTimer m_writeTimer;
    bool m_bFailureTold = false;
};
