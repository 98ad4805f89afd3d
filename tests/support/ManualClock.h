#pragma once

#include "common/Clock.h"

// A clock that only moves when the test says so. One tick of the high-resolution counter is
// one microsecond, so millisecond and counter readings stay consistent.
class CManualClock final : public CClock {
public:
    static constexpr int64_t kTicksPerSecond = 1'000'000;
    // The millisecond tick count wraps to 0 here, after 49.7 days of uptime.
    static constexpr double kTickWrapMs = 4294967296.0;

    explicit CManualClock(double dStartMs = 0.0) { AdvanceMs(dStartMs); }

    uint32_t TickCount() const override { return static_cast<uint32_t>(m_ticks / 1000); }
    int64_t PerfCounter() const override { return m_ticks; }
    int64_t PerfFrequency() const override { return kTicksPerSecond; }

    void AdvanceMs(double ms) { m_ticks += static_cast<int64_t>(ms * 1000.0); }
    void AdvanceSeconds(double s) { AdvanceMs(s * 1000.0); }

private:
    int64_t m_ticks = 0;
};
