/*
 * Checks that a scale step on channel 2 stops the streams of the channels in use, writes the step
 * command, waits 100 ms, restarts those same streams, and moves the channel's scale by one without
 * leaving the head's rows. Both channels get the same test head with scale rows 13 to 23 at scale
 * 20. One CScaleStep over the shared port and pause records every write and pause in m_timeline.
 */
#include "link/ScaleStep.h"

#include <gtest/gtest.h>

#include "OpenPortTest.h"
#include "support/TestHead.h"

namespace {

class ScaleStepTest : public COpenPortTest {
protected:
    void SetUp() override
    {
        for (CDetectorChannel* pChannel : {&m_channel1, &m_channel2}) {
            CTestHead(1003).ScaleRows(13, 23).PlugInto(*pChannel);
            pChannel->m_nScale = 20;
        }
        COpenPortTest::SetUp();
    }

    CDetectorChannel m_channel1{1};
    CDetectorChannel m_channel2{2};
    // Declared after both channels, so they exist before the step binds to them.
    CScaleStep m_step{m_port, m_pause, m_channel1, m_channel2};
};

// The streams of the channels in use stop around the step, and start again after the unit's
// settling time even when the head had no range there.
TEST_F(ScaleStepTest, StreamsInUseStopAroundTheStep)
{
    struct SCase {
        const char* name;
        bool bUp;
        int nScale;
        int bChannel1Active;
        CLinkTimeline expected;
        int nScaleAfter;
    };
    const SCase cases[] = {
        {"up, both in use",
         true,
         20,
         1,
         {"write *CS1", "write *CS2", "write *SU2", "pause 100", "write *CA1", "write *CA2"},
         21},
        {"down, channel 1 not in use",
         false,
         20,
         0,
         {"write *CS2", "write *SD2", "pause 100", "write *CA2"},
         19},
        {"up at the top",
         true,
         23,
         1,
         {"write *CS1", "write *CS2", "pause 100", "write *CA1", "write *CA2"},
         23},
    };
    // Every case reuses the one step; channel 2's scale is reset each time because a step moves
    // it.
    for (const SCase& c : cases) {
        m_timeline.clear();
        m_channel1.m_bActive = c.bChannel1Active;
        m_channel2.m_nScale = c.nScale;
        // At scale 23, the top row, Up writes no *SU2 and leaves the scale at 23, yet still stops,
        // pauses and restarts.
        c.bUp ? m_step.Up(m_channel2) : m_step.Down(m_channel2);
        EXPECT_EQ(m_timeline, c.expected) << c.name;
        EXPECT_EQ(m_channel2.m_nScale, c.nScaleAfter) << c.name;
    }
}

}  // namespace
