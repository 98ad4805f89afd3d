#pragma once

#include "common/Clock.h"
#include "support/ManualClock.h"

// The test's manual clock, counting how often the window reads the time: the status tick
// reads it once per tick, so a test can wait for the next tick instead of guessing how long
// a loaded machine takes to run it.
class CCountingClock final : public CClock {
public:
    uint32_t TickCount() const override
    {
        ++m_nTickReads;
        return m_clock.TickCount();
    }
    int64_t PerfCounter() const override { return m_clock.PerfCounter(); }
    int64_t PerfFrequency() const override { return m_clock.PerfFrequency(); }

    void AdvanceMs(double ms) { m_clock.AdvanceMs(ms); }
    void AdvanceSeconds(double s) { m_clock.AdvanceSeconds(s); }
    int TickReads() const { return m_nTickReads; }

private:
    CManualClock m_clock;
    mutable int m_nTickReads = 0;
};
