#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/ReconnectWatch.h"
#include "support/ManualClock.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A watch whose looks are recorded; the unit answers at the path set in m_strAnswersAt.
class ReconnectWatchTest : public ::testing::Test {
protected:
    // Polls as the window's timer does, every 100 ms, for the given time.
    void PollFor(int nMilliseconds)
    {
        for (int nMs = 0; nMs < nMilliseconds; nMs += 100) {
            m_clock.AdvanceMs(100);
            m_watch.Poll();
        }
    }

    CManualClock m_clock;
    std::vector<std::string> m_tried;
    std::string m_strAnswersAt;
    CReconnectWatch m_watch{m_clock, [this](const std::string& strPath) {
                                m_tried.push_back(strPath);
                                return strPath == m_strAnswersAt;
                            }};
};

TEST_F(ReconnectWatchTest, LooksOnceASecondAtEachPathInTurnUntilTheUnitAnswers)
{
    m_watch.Begin({"/dev/ttyUSB0", "/dev/serial/by-id/usb-Kelvra-if00"});
    PollFor(900);
    EXPECT_THAT(m_tried, IsEmpty());
    PollFor(100);
    EXPECT_THAT(m_tried, ElementsAre("/dev/ttyUSB0", "/dev/serial/by-id/usb-Kelvra-if00"));
    PollFor(2000);
    EXPECT_EQ(m_watch.Looks(), 3);
    EXPECT_TRUE(m_watch.IsSearching());

    // Back under its stable link: found at the next look, and no more looking after it.
    m_strAnswersAt = "/dev/serial/by-id/usb-Kelvra-if00";
    m_tried.clear();
    m_clock.AdvanceMs(1000);
    EXPECT_TRUE(m_watch.Poll());
    EXPECT_FALSE(m_watch.IsSearching());
    PollFor(3000);
    EXPECT_THAT(m_tried, ElementsAre("/dev/ttyUSB0", "/dev/serial/by-id/usb-Kelvra-if00"));
}

TEST_F(ReconnectWatchTest, ASecondPassesFromTheEndOfALookThatTookLong)
{
    CReconnectWatch slow(m_clock, [this](const std::string&) {
        m_clock.AdvanceMs(2500);  // a unit that answers only in part takes its pauses
        return false;
    });
    slow.Begin({"ttyUSB0"});
    m_clock.AdvanceMs(1000);
    slow.Poll();
    m_clock.AdvanceMs(900);
    slow.Poll();
    EXPECT_EQ(slow.Looks(), 1);
    m_clock.AdvanceMs(100);
    slow.Poll();
    EXPECT_EQ(slow.Looks(), 2);
}

TEST_F(ReconnectWatchTest, StoppingEndsTheSearchEvenDuringALook)
{
    m_watch.Begin({"ttyUSB0"});
    m_watch.Stop();
    PollFor(3000);
    EXPECT_THAT(m_tried, IsEmpty());

    // The window's timers run on while a look waits for the unit: no look inside a look, and
    // a stop meanwhile leaves the rest of the paths untried.
    int nNested = 0;
    CReconnectWatch* pWatch = nullptr;
    CReconnectWatch watch(m_clock, [&](const std::string& strPath) {
        m_tried.push_back(strPath);
        m_clock.AdvanceMs(5000);
        nNested += pWatch->Poll() ? 1 : 0;
        pWatch->Stop();
        return false;
    });
    pWatch = &watch;
    watch.Begin({"ttyUSB0", "/dev/serial/by-id/usb-Kelvra-if00"});
    m_clock.AdvanceMs(1000);
    EXPECT_FALSE(watch.Poll());
    EXPECT_EQ(nNested, 0);
    EXPECT_EQ(watch.Looks(), 1);
    EXPECT_THAT(m_tried, ElementsAre("ttyUSB0"));
    EXPECT_FALSE(watch.IsSearching());
}

TEST(ReconnectWatch, LooksOnlyThroughTheStableLinkWhenThereIsOne)
{
    // The adapter's old name may have gone to another device meanwhile.
    EXPECT_THAT(CReconnectWatch::PathsToTry("ttyUSB0", "/dev/serial/by-id/usb-x"),
                ElementsAre("/dev/serial/by-id/usb-x"));
    EXPECT_THAT(CReconnectWatch::PathsToTry("/dev/pts/4", ""), ElementsAre("/dev/pts/4"));
    EXPECT_THAT(CReconnectWatch::PathsToTry("/dev/serial/by-id/usb-x", "/dev/serial/by-id/usb-x"),
                ElementsAre("/dev/serial/by-id/usb-x"));
}

}  // namespace
