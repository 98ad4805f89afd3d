/*
 * Tests CChannelCommands on a channel prepared by CTestHead, with the port and pause from
 * COpenPortTest, which both log into m_timeline. Each test clears the timeline, sends commands,
 * then compares what was written and paused. The tests cover command order per head type, each
 * switch landing in its own command, a channel out of use sending nothing, a closed port still
 * pausing, and scale steps bounded by the head's scale rows.
 */
#include "link/ChannelCommands.h"

#include <gtest/gtest.h>

#include "OpenPortTest.h"
#include "support/TestHead.h"

namespace {

class ChannelCommandsTest : public COpenPortTest {
protected:
    // Channel 2: the digit 2 right after each command name in the expected texts.
    CDetectorChannel m_channel{2};
    CChannelCommands m_commands{m_channel, m_port, m_pause};
};

// Both head types send the same seven commands, but 1003 sends the wavelength right after the
// scale, where 3005 sends it after the three switch commands.
TEST_F(ChannelCommandsTest, SendParametersInTheOrderOfTheHead)
{
    struct SCase {
        int nType;
        std::vector<std::string> commands;
    };
    const SCase cases[] = {
        {3005, {"*EM20", "*SC205", "*ET21", "*AN20", "*AT21", "*PW201064", "*TL205.0"}},
        {1003, {"*EM20", "*SC205", "*PW201064", "*ET21", "*AN20", "*AT21", "*TL205.0"}},
    };
    for (const SCase& c : cases) {
        CTestHead(c.nType).ScaleRows(0, 41).PlugInto(m_channel);
        m_channel.m_bEnergyMode = 0;
        m_channel.m_nScale = 5;
        m_channel.m_nWavelength = 1064;
        m_channel.m_bExternalTrigger = 1;
        m_channel.m_bAnticipation = 0;
        m_channel.m_bAttenuator = 1;
        m_channel.m_nTriggerLevel = 102;
        // Cleared after PlugInto and the field writes, so only what SendParameters does is
        // compared.
        m_timeline.clear();
        m_commands.SendParameters();
        CLinkTimeline expected;
        for (const std::string& command : c.commands) {
            expected.push_back("write " + command);
            // Each write is followed by a pause of 100, never preceded by one.
            expected.push_back("pause 100");
        }
        EXPECT_EQ(m_timeline, expected) << "type " << c.nType;
    }
}

// Over the two cases each switch is on and off in a pattern of its own, so that a setting
// sent in another's command shows.
TEST_F(ChannelCommandsTest, EachSettingGoesOutInItsOwnCommand)
{
    struct SCase {
        int bEnergyMode;
        int bExternalTrigger;
        int bAnticipation;
        int bAttenuator;
        std::vector<std::string> commands;
    };
    const SCase cases[] = {
        {1, 0, 1, 0, {"*EM21", "*SC207", "*PW200532", "*ET20", "*AN21", "*AT20", "*TL210.0"}},
        {0, 1, 1, 0, {"*EM20", "*SC207", "*PW200532", "*ET21", "*AN21", "*AT20", "*TL210.0"}},
    };
    // Head 1004, like 1003, sends the wavelength right after the scale; only the order of the
    // written commands is checked here.
    for (const SCase& c : cases) {
        CTestHead(1004).ScaleRows(0, 41).PlugInto(m_channel);
        m_channel.m_bEnergyMode = c.bEnergyMode;
        m_channel.m_nScale = 7;
        m_channel.m_nWavelength = 532;
        m_channel.m_bExternalTrigger = c.bExternalTrigger;
        m_channel.m_bAnticipation = c.bAnticipation;
        m_channel.m_bAttenuator = c.bAttenuator;
        m_channel.m_nTriggerLevel = 205;
        m_timeline.clear();
        m_commands.SendParameters();
        std::vector<std::string> written;
        // Keeps the written commands without their six-character "write " prefix; pauses are
        // ignored.
        for (const std::string& entry : m_timeline) {
            if (entry.starts_with("write ")) {
                written.push_back(entry.substr(6));
            }
        }
        EXPECT_EQ(written, c.commands) << "energy mode " << c.bEnergyMode;
    }
}

TEST_F(ChannelCommandsTest, ChannelNotInUseGetsNothingAndNoPause)
{
    // Two ways a channel is out of use: no head, and a head with m_bActive cleared. The timeline
    // is not cleared between the calls, so both together must leave it empty.
    CTestHead(kNoHead).PlugInto(m_channel);
    m_commands.SendParameters();
    CTestHead(1003).ScaleRows(0, 41).PlugInto(m_channel);
    m_channel.m_bActive = 0;
    m_commands.SendParameters();
    EXPECT_TRUE(m_timeline.empty());
}

TEST_F(ChannelCommandsTest, ClosedPortStillPausesAfterEveryCommand)
{
    CTestHead(1003).ScaleRows(0, 41).PlugInto(m_channel);
    // With the port closed nothing is written, yet all seven pauses remain in the timeline.
    m_port.Close();
    m_timeline.clear();
    m_commands.SendParameters();
    EXPECT_EQ(m_timeline, CLinkTimeline(7, "pause 100"));
}

TEST_F(ChannelCommandsTest, ScaleStepsStayInsideTheHeadsRange)
{
    enum EStep { Up, Down };
    struct SCase {
        const char* name;
        EStep step;
        int nScale;
        bool bPortOpen;
        bool bActive;
        const char* command;  // nullptr: nothing sent
        int nScaleAfter;
    };
    const SCase cases[] = {
        {"up inside", Up, 20, true, true, "*SU2", 21},
        {"up at the top", Up, 23, true, true, nullptr, 23},
        {"down inside", Down, 20, true, true, "*SD2", 19},
        {"down at the bottom", Down, 13, true, true, nullptr, 13},
        {"port closed", Up, 20, false, true, nullptr, 20},
        {"channel not in use", Down, 20, true, false, nullptr, 20},
    };
    for (const SCase& c : cases) {
        // Rows 13 to 23 make 23 the top and 13 the bottom. From 20, a step up sends "*SU2" and
        // leaves 21; from 23, nothing is sent and the scale stays.
        CTestHead(1003).ScaleRows(13, 23).PlugInto(m_channel);
        m_channel.m_nScale = c.nScale;
        m_channel.m_bActive = c.bActive;
        if (!c.bPortOpen) {
            m_port.Close();
        }
        m_timeline.clear();
        c.step == Up ? m_commands.ScaleUp() : m_commands.ScaleDown();
        const CLinkTimeline expected =
            c.command ? CLinkTimeline{std::string("write ") + c.command} : CLinkTimeline{};
        EXPECT_EQ(m_timeline, expected) << c.name;
        EXPECT_EQ(m_channel.m_nScale, c.nScaleAfter) << c.name;
        // Reopened after each case so a closed port does not carry into the next one.
        m_port.OpenForTest("ttyUSB0");
    }
}

TEST_F(ChannelCommandsTest, CanScaleDownOnlyWithThePortOpen)
{
    CTestHead(1003).ScaleRows(13, 23).PlugInto(m_channel);
    // Scale 14 is one row above the bottom, so only the closed port can turn the answer false.
    m_channel.m_nScale = 14;
    EXPECT_TRUE(m_commands.CanScaleDown());
    m_port.Close();
    EXPECT_FALSE(m_commands.CanScaleDown());
}

}  // namespace
