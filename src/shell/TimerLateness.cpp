#include "shell/TimerLateness.h"

#include <algorithm>
#include <cmath>

CTimerLateness::CTimerLateness(int64_t intervalTicks, int64_t ticksPerSecond)
    : m_intervalTicks(intervalTicks), m_ticksPerSecond(ticksPerSecond)
{
}

void CTimerLateness::Record(int64_t now)
{
    if (!m_bStarted) {
        m_bStarted = true;
        m_nextDue = now + m_intervalTicks;
        return;
    }
    // A tick a little early is on time: timers may fire up to a millisecond before their due.
    const int64_t late = std::max<int64_t>(0, now - m_nextDue);
    if (late > m_longest || m_nCount == 0) {
        m_longest = late;
        m_longestArrival = now;
    }
    const double dStep =
        static_cast<double>(late) * 1000.0 / (static_cast<double>(m_ticksPerSecond) * kStepMs);
    ++m_stepCounts[static_cast<size_t>(std::min<double>(dStep, kSteps))];
    ++m_nCount;
    m_nextDue += m_intervalTicks;
    if (m_nextDue < now) {
        m_nextDue = now + m_intervalTicks;
    }
}

double CTimerLateness::PercentileMs(double fraction) const
{
    if (m_nCount == 0) {
        return 0.0;
    }
    const auto nWithin = static_cast<uint64_t>(std::ceil(fraction * static_cast<double>(m_nCount)));
    uint64_t nSeen = 0;
    for (int step = 0; step <= kSteps; ++step) {
        nSeen += m_stepCounts[step];
        if (nSeen >= nWithin) {
            // The upper edge of the step, so the figure never flatters; the last step holds
            // everything from a second on.
            return step == kSteps ? LongestMs() : std::min((step + 1) * kStepMs, LongestMs());
        }
    }
    return LongestMs();
}

double CTimerLateness::LongestMs() const
{
    return static_cast<double>(m_longest) * 1000.0 / static_cast<double>(m_ticksPerSecond);
}
