#pragma once

#include <array>
#include <cstdint>

// How late a repeating timer's ticks come, against the schedule such a timer keeps: each
// tick is due one interval after the previous one was due, and a tick later than a whole
// interval starts the schedule afresh from itself. The lateness is kept in 0.1 ms steps up to
// a second (later ticks count as a second), so a run of days costs no more than a minute.
class CTimerLateness {
public:
    static constexpr double kStepMs = 0.1;
    static constexpr int kSteps = 10000;

    // intervalTicks: the timer's interval in the counter's units.
    explicit CTimerLateness(int64_t intervalTicks, int64_t ticksPerSecond);

    // A tick arrived at `now` (a high-resolution counter reading).
    void Record(int64_t now);

    // Ticks whose lateness was measured (the first one only starts the schedule).
    uint64_t Count() const { return m_nCount; }
    // The lateness that `fraction` (0.95 for the 95th percentile) of the ticks stayed within,
    // in ms; 0 before any tick was measured.
    double PercentileMs(double fraction) const;
    double LongestMs() const;
    // When the longest tick arrived, as the counter read then; 0 before any was measured.
    int64_t LongestArrival() const { return m_longestArrival; }

private:
    const int64_t m_intervalTicks;
    const int64_t m_ticksPerSecond;
    bool m_bStarted = false;
    int64_t m_nextDue = 0;
    uint64_t m_nCount = 0;
    int64_t m_longest = 0;
    int64_t m_longestArrival = 0;
    std::array<uint64_t, kSteps + 1> m_stepCounts{};
};
