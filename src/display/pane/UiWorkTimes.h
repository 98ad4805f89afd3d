#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <map>

// How long one kind of work on the UI thread takes (a pane mode's paint, a timer's tick):
// kept in 0.01 ms steps up to 100 ms (longer ones count in the last step, and the longest is
// kept as it was), so a run of days costs no more than its first minute.
class CDurationStatistics {
public:
    static constexpr double kStepMs = 0.01;
    static constexpr int kSteps = 10000;

    void Record(std::chrono::nanoseconds duration);

    uint64_t Count() const { return m_nCount; }
    // The duration `fraction` (0.5 for the median) of the records stayed within, in ms: the
    // upper edge of its step, never above the longest; 0 before any record.
    double PercentileMs(double fraction) const;
    double LongestMs() const;

private:
    uint64_t m_nCount = 0;
    std::chrono::nanoseconds m_longest{0};
    std::array<uint32_t, kSteps + 1> m_stepCounts{};
};

// The UI thread's recurring work, timed where it runs: each pane mode's paint, keyed by the
// mode's id (display/pane/PaneModes), the status bar's tick and the graph points' tick. The
// diagnostics report prints them. UI thread only.
class CUiWorkTimes {
public:
    static CUiWorkTimes& Program();

    CDurationStatistics& Paint(int nMode) { return m_paints[nMode]; }
    const std::map<int, CDurationStatistics>& Paints() const { return m_paints; }
    CDurationStatistics& StatusTick() { return m_statusTick; }
    CDurationStatistics& GraphTick() { return m_graphTick; }
    const CDurationStatistics& StatusTick() const { return m_statusTick; }
    const CDurationStatistics& GraphTick() const { return m_graphTick; }

private:
    std::map<int, CDurationStatistics> m_paints;
    CDurationStatistics m_statusTick;
    CDurationStatistics m_graphTick;
};

// Times its own lifetime into the statistics it was given.
class CWorkTimer {
public:
    explicit CWorkTimer(CDurationStatistics& statistics)
        : m_statistics(statistics), m_start(std::chrono::steady_clock::now())
    {
    }
    ~CWorkTimer() { m_statistics.Record(std::chrono::steady_clock::now() - m_start); }
    CWorkTimer(const CWorkTimer&) = delete;
    CWorkTimer& operator=(const CWorkTimer&) = delete;

private:
    CDurationStatistics& m_statistics;
    const std::chrono::steady_clock::time_point m_start;
};
