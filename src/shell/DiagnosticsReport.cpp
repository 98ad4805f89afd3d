/*
 * Writes a report of "name value" lines at a fixed interval: device event counts, reconnections,
 * how late the frame's graph timer fires, and how long the UI thread spends on paints and ticks.
 * The constructor hooks the graph timer so each timeout's arrival is recorded, then starts the
 * write timer. Each write replaces the file through QSaveFile, so a reader sees either the old
 * report or the whole new one. A failed write is printed to stderr once, until a later write
 * succeeds.
 */
#include "shell/DiagnosticsReport.h"

#include <QRegularExpression>
#include <QSaveFile>

#include <cstdio>
#include <utility>

#include "display/pane/PaneModes.h"
#include "display/pane/UiWorkTimes.h"
#include "shell/MainFrame.h"

namespace {

constexpr int64_t kMsPerSecond = 1000;

// "Histogram 3D" -> "histogram_3d", "Channel 1 / Channel 2" -> "channel_1_channel_2": one word in a
// "name value" line.
QString KeyOf(const char* pszText)
{
    // Static, so the pattern is compiled once. After lowercasing, each run of characters other
    // than letters and digits collapses into one underscore.
    static const QRegularExpression kNotWord("[^a-z0-9]+");
    return QString::fromLatin1(pszText).toLower().replace(kNotWord, "_");
}

// NAME_count, NAME_median_ms, NAME_p99_ms and NAME_max_ms.
QString DurationLines(const QString& strName, const CDurationStatistics& durations)
{
    QString text;
    text += QString("%1_count %2\n").arg(strName).arg(durations.Count());
    // The 0 field width means no padding, and 'f' with 2 gives two decimals.
    text += QString("%1_median_ms %2\n").arg(strName).arg(durations.PercentileMs(0.5), 0, 'f', 2);
    text += QString("%1_p99_ms %2\n").arg(strName).arg(durations.PercentileMs(0.99), 0, 'f', 2);
    text += QString("%1_max_ms %2\n").arg(strName).arg(durations.LongestMs(), 0, 'f', 2);
    return text;
}

}  // namespace

CDiagnosticsReport::CDiagnosticsReport(QString strPath, const CMainFrame& frame,
                                       const CClock& clock, QObject* pParent)
    : QObject(pParent),
      m_strPath(std::move(strPath)),
      m_frame(frame),
      m_clock(clock),
      m_graphTimerLateness(clock.PerfFrequency() * CMainFrame::kGraphTimerMs / kMsPerSecond,
                           clock.PerfFrequency()),
      m_start(clock.PerfCounter())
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
    text += QString("skipped_bytes %1\n").arg(events.Count(EDeviceEvent::SkippedByte));
    text += QString("reconnections %1\n").arg(m_frame.Reconnections());
    text += QString("graph_timer_ticks %1\n").arg(m_graphTimerLateness.Count());
    text += QString("graph_timer_late_p95_ms %1\n")
                .arg(m_graphTimerLateness.PercentileMs(0.95), 0, 'f', 1);
    text += QString("graph_timer_late_p99_ms %1\n")
                .arg(m_graphTimerLateness.PercentileMs(0.99), 0, 'f', 1);
    text +=
        QString("graph_timer_late_max_ms %1\n").arg(m_graphTimerLateness.LongestMs(), 0, 'f', 1);
    // When it came, in seconds from the start of the report: a start, a drop-out, a stall.
    const double dLongestAt =
        m_graphTimerLateness.Count() == 0
            ? 0.0
            : static_cast<double>(m_graphTimerLateness.LongestArrival() - m_start) /
                  static_cast<double>(m_clock.PerfFrequency());
    text += QString("graph_timer_late_max_at_s %1\n").arg(dLongestAt, 0, 'f', 1);
    // The UI thread's own work: each pane mode's paint, by the mode's menu text, and the ticks.
    const CUiWorkTimes& times = CUiWorkTimes::Program();
    for (const auto& [nMode, durations] : times.Paints()) {
        // A mode missing from the table still gets lines, under paint_mode_N.
        const SPaneModeRow* pRow = CPaneModes::Find(nMode);
        text += DurationLines(
            "paint_" + (pRow != nullptr ? KeyOf(pRow->pszText) : QString("mode_%1").arg(nMode)),
            durations);
    }
    text += DurationLines("status_tick", times.StatusTick());
    text += DurationLines("graph_tick", times.GraphTick());
    return text;
}

void CDiagnosticsReport::Write()
{
    QSaveFile file(m_strPath);
    // Short-circuit order: nothing is written if open fails, and commit happens only after a
    // complete write. Without a commit, QSaveFile discards its temporary file and the previous
    // report stays.
    const bool bWritten =
        file.open(QIODevice::WriteOnly) && file.write(Text().toUtf8()) >= 0 && file.commit();
    // The flag is cleared only by a success, so a lasting failure prints once rather than at every
    // interval.
    if (!bWritten && !m_bFailureTold) {
        m_bFailureTold = true;
        std::fprintf(stderr, "zentrix: the report %s cannot be written: %s\n",
                     qPrintable(m_strPath), qPrintable(file.errorString()));
    }
    if (bWritten) {
        m_bFailureTold = false;
    }
}
