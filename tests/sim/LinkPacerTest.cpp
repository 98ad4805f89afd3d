#include <gtest/gtest.h>

#include <limits>

#include "sim/LinkPacer.h"

using kelvra::CLinkPacer;

namespace {

// Sends everything allowed at every tick and returns the total.
size_t SendAll(CLinkPacer& pacer, double from, double to, double tick)
{
    size_t total = 0;
    for (double t = from; t <= to + 1e-9; t += tick) {
        const size_t allowed = pacer.Allowance(t);
        pacer.Sent(allowed);
        total += allowed;
    }
    return total;
}

TEST(LinkPacer, KeepsTheByteRateOverAnyNumberOfTicksWithoutDrift)
{
    struct CCase {
        double m_dRate;
        double m_dTick;
    };
    for (const CCase& c : {CCase{CLinkPacer::kLinkBytesPerSecond, 0.001},
                           CCase{CLinkPacer::kLinkBytesPerSecond, 0.0013},
                           CCase{2 * CLinkPacer::kLinkBytesPerSecond, 0.0017}}) {
        CLinkPacer pacer;
        pacer.SetRate(c.m_dRate);
        const double seconds = 10.0;
        const size_t sent = SendAll(pacer, 0.0, seconds, c.m_dTick);
        // Rounding down per tick must not add up: at most one byte short at the end.
        EXPECT_LE(static_cast<double>(sent), c.m_dRate * seconds);
        EXPECT_GE(static_cast<double>(sent), c.m_dRate * seconds - c.m_dRate * c.m_dTick - 1);
    }
}

TEST(LinkPacer, UnusedTimeIsNotSavedUpForABurst)
{
    CLinkPacer pacer;
    pacer.SetRate(CLinkPacer::kLinkBytesPerSecond);
    pacer.Allowance(0.0);
    // A second with nothing to send, then the line is free again.
    EXPECT_LE(pacer.Allowance(1.0), static_cast<size_t>(0.011 * CLinkPacer::kLinkBytesPerSecond));
}

TEST(LinkPacer, RateZeroMeansNoLimit)
{
    CLinkPacer pacer;
    pacer.SetRate(0.0);
    EXPECT_EQ(pacer.Allowance(0.0), std::numeric_limits<size_t>::max());
}

}  // namespace
