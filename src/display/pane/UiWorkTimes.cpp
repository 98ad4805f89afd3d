/*
 * Records durations into fixed 0.01 ms buckets plus a count and a maximum, and reads percentiles
 * back by walking the buckets.
 */
#include "display/pane/UiWorkTimes.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kNsPerMs = 1e6;

}  // namespace

void CDurationStatistics::Record(std::chrono::nanoseconds duration)
{
    duration = std::max(duration, std::chrono::nanoseconds(0));
    m_longest = std::max(m_longest, duration);
    const double dStep = static_cast<double>(duration.count()) / kNsPerMs / kStepMs;
    // 2.345 ms gives step 234.5, which truncates to bucket 234; 100 ms or more lands in the extra
    // last bucket, 10000.
    ++m_stepCounts[static_cast<size_t>(std::min<double>(dStep, kSteps))];
    ++m_nCount;
}

double CDurationStatistics::PercentileMs(double fraction) const
{
    if (m_nCount == 0) {
        return 0.0;
    }
    const auto nWithin = static_cast<uint64_t>(std::ceil(fraction * static_cast<double>(m_nCount)));
    uint64_t nSeen = 0;
    for (int step = 0; step < kSteps; ++step) {
        nSeen += m_stepCounts[step];
        if (nSeen >= nWithin) {
            // The bucket's upper edge is capped by the longest, so a lone 0.004 ms record reports
            // 0.004, not 0.01.
            return std::min((step + 1) * kStepMs, LongestMs());
        }
    }
    return LongestMs();
}

double CDurationStatistics::LongestMs() const
{
    return static_cast<double>(m_longest.count()) / kNsPerMs;
}

CUiWorkTimes& CUiWorkTimes::Program()
{
    static CUiWorkTimes times;
    return times;
}
