#include "shell/DiagnosticsReport.h"

#include <QSaveFile>

#include <cstdio>
#include <utility>

#include "shell/MainFrame.h"

namespace {

constexpr int64_t kMsPerSecond = 1000;

}  // namespace

CDiagnosticsReport::CDiagnosticsReport(QString strPath, const CMainFrame& frame,
                                       const CClock& clock, QObject* pParent)
    : QObject(pParent),
      m_strPath(std::move(strPath)),
      m_frame(frame),
      m_clock(clock),
      m_graphTimerLateness(clock.PerfFrequency() * CMainFrame::kGraphTimerMs / kMsPerSecond,
                           clock.PerfFrequency())
{
    connect(&frame.GraphTimer(), &QTimer::timeout, this,
            [this] { m_graphTimerLateness.Record(m_clock.PerfCounter()); });
    connect(&m_writeTimer, &QTimer::timeout, this, &CDiagnosticsReport::Write);
    m_writeTimer.start(kWriteIntervalMs);
}

QString CDiagnosticsReport::Text() const
{
    const CDeviceEventMailbox& events = m_frame.DeviceEventCounts();
    QString text;
    text += QString("samples_received_1 %1\n").arg(events.Count(EDeviceEvent::Sample1));
    text += QString("samples_received_2 %1\n").arg(events.Count(EDeviceEvent::Sample2));
    text += QString("framing_errors %1\n").arg(events.Count(EDeviceEvent::FramingError));
    text += QString("reconnections %1\n").arg(m_frame.Reconnections());
    text += QString("graph_timer_ticks %1\n").arg(m_graphTimerLateness.Count());
    text += QString("graph_timer_late_p95_ms %1\n")
                .arg(m_graphTimerLateness.PercentileMs(0.95), 0, 'f', 1);
    text += QString("graph_timer_late_p99_ms %1\n")
                .arg(m_graphTimerLateness.PercentileMs(0.99), 0, 'f', 1);
    text +=
        QString("graph_timer_late_max_ms %1\n").arg(m_graphTimerLateness.LongestMs(), 0, 'f', 1);
    return text;
}

void CDiagnosticsReport::Write()
{
    QSaveFile file(m_strPath);
    const bool bWritten =
        file.open(QIODevice::WriteOnly) && file.write(Text().toUtf8()) >= 0 && file.commit();
    if (!bWritten && !m_bFailureTold) {
        m_bFailureTold = true;
        std::fprintf(stderr, "zentrix: the report %s cannot be written: %s\n",
                     qPrintable(m_strPath), qPrintable(file.errorString()));
    }
    if (bWritten) {
        m_bFailureTold = false;
    }
}
