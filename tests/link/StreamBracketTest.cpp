#include "link/StreamBracket.h"

#include <gtest/gtest.h>

#include "OpenPortTest.h"

namespace {

using StreamBracketTest = COpenPortTest;

// Each kind of pause stands where the unit needs it, and a pause of 0 is none at all.
TEST_F(StreamBracketTest, StopsWorksAndRestartsWithThePausesGiven)
{
    using SPauses = CStreamBracket::SPauses;
    struct SCase {
        const char* name;
        std::vector<int> channels;
        SPauses pauses;
        CLinkTimeline expected;
    };
    const SCase cases[] = {
        {"no pauses", {1, 2}, {}, {"write *CS1", "write *CS2", "work", "write *CA1", "write *CA2"}},
        {"after the stops",
         {1, 2},
         {.nAfterStopsMs = 500},
         {"write *CS1", "write *CS2", "pause 500", "work", "write *CA1", "write *CA2"}},
        {"after each stop",
         {1, 2},
         {.nAfterEachStopMs = 500},
         {"write *CS1", "pause 500", "write *CS2", "pause 500", "work", "write *CA1",
          "write *CA2"}},
        {"before the restart",
         {2},
         {.nBeforeRestartMs = 100},
         {"write *CS2", "work", "pause 100", "write *CA2"}},
        {"no channel: only the settling time",
         {},
         {.nBeforeRestartMs = 100},
         {"work", "pause 100"}},
    };
    for (const SCase& c : cases) {
        m_timeline.clear();
        {
            CStreamBracket streams(m_port, m_pause, c.channels, c.pauses);
            m_timeline.push_back("work");
        }
        EXPECT_EQ(m_timeline, c.expected) << c.name;
    }
}

TEST_F(StreamBracketTest, TheWorkDecidesWhichStreamsStartAgain)
{
    {
        CStreamBracket streams(m_port, m_pause, {1, 2}, {.nBeforeRestartMs = 100});
        streams.RestartOnly({2});
    }
    {
        CStreamBracket streams(m_port, m_pause, {1, 2}, {.nBeforeRestartMs = 100});
        streams.RestartOnly({});
    }
    EXPECT_EQ(m_timeline, (CLinkTimeline{"write *CS1", "write *CS2", "pause 100", "write *CA2",
                                         "write *CS1", "write *CS2", "pause 100"}));
}

// Letting the unit go: nothing starts again, and nothing waits for a restart.
TEST_F(StreamBracketTest, StreamsStoppedForGoodStayStopped)
{
    CStreamBracket::Stop(m_port, m_pause, {1, 2}, {.nAfterStopsMs = 1000, .nBeforeRestartMs = 100});
    EXPECT_EQ(m_timeline, (CLinkTimeline{"write *CS1", "write *CS2", "pause 1000"}));
}

// A port closed before, or let go during the work (the line went, the search was called off),
// is not written to; the unit's times pass all the same.
TEST_F(StreamBracketTest, NothingIsWrittenToAPortThatIsNotOpen)
{
    {
        CStreamBracket streams(m_port, m_pause, {1, 2}, {.nAfterStopsMs = 500});
        m_port.Close();
    }
    CStreamBracket::Stop(m_port, m_pause, {1}, {.nAfterEachStopMs = 500});
    EXPECT_EQ(m_timeline,
              (CLinkTimeline{"write *CS1", "write *CS2", "pause 500", "close", "pause 500"}));
}

}  // namespace
