/*
 * Drives CLinkSequences (connect, retry, disconnect, settings change, reset, about) against a
 * scripted unit port, a prompt that answers from a script, instant pauses and a manual clock, and
 * checks each run against one ordered timeline of strings. The fixture hands the same port, two
 * channels and link state to every CLinkSequences it builds, along with frame hooks that log
 * dialogs, title, cursor and reader start and return scripted choices. Replies are keyed by
 * command, so identification always meets the same two heads unless a test swaps a reply. Expected
 * timelines are assembled from Identification and Joined pieces and compared whole, so any change
 * to the order of writes, pauses or prompts shows up.
 */
#include "link/LinkSequences.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <array>
#include <cstdio>
#include <deque>

#include "LinkTimeline.h"
#include "ScriptedUnitPort.h"
#include "UnitReplyTexts.h"
#include "link/PromptText.h"
#include "link/SerialUnitPort.h"
#include "support/ManualClock.h"
#include "support/TestHead.h"

namespace {

using namespace UnitReplyTexts;

// A status reply that the sequence rejects: on *ST2 it fails the whole attempt, on *ST1 it only
// leaves channel 1 unread.
const std::string kBadStatus = Status({{0, 1064}, {8, 0}});

class LinkSequencesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Channel 1: a 3005 power head; channel 2: a 1003 energy head whose rows the
        // identification moves up by 13.
        m_port.m_replies["*VER"] = {"Kelvra 2.10"};
        // Each status reply carries a wavelength and a scale row: after a good connect channel 1
        // has wavelength 1064 and channel 2 scale 15.
        m_port.m_replies["*ST1"] = {ValidStatus(1064, 25)};
        m_port.m_replies["*ST2"] = {ValidStatus(532, 15)};
        m_port.m_replies["*CM1"] = {Connector({{4, 3005}, {19, 20}, {20, 30}})};
        m_port.m_replies["*CM2"] = {Connector({{4, 1003}, {12, 0}, {14, 10}})};
        // Only these names open; any other, such as ttyUSB9, makes OpenNamed fail.
        m_port.m_openableNames = {"ttyUSB0", "ttyS0", "ttyS1"};
    }

    CLinkSequences::SFrameHooks Hooks()
    {
        CLinkSequences::SFrameHooks hooks;
        // Takes the next scripted port name; an empty queue stands for Cancel, and a name that
        // cannot be opened also counts as a failed dialog.
        hooks.runPortDialog = [this] {
            m_timeline.push_back("port dialog");
            if (m_dialogChoices.empty()) {
                return false;  // Cancel
            }
            const std::string name = m_dialogChoices.front();
            m_dialogChoices.pop_front();
            return m_port.OpenNamed(name) == 1;
        };
        // Captures the connect time as the dialog sees it, then advances the clock to show that
        // the time is set again once the dialog closes.
        hooks.runStatusAfterConnect = [this](int bSynchronous) {
            m_timeline.push_back("status dialog " + std::to_string(bSynchronous));
            m_dwConnectTimeInDialog = m_state.m_dwConnectTime;
            m_clock.AdvanceMs(m_nDialogMs);  // the user takes a while
            return m_statusChoice;
        };
        // The Status command's dialog: same choice, no clock advance.
        hooks.runStatus = [this](int bSynchronous) {
            m_timeline.push_back("status command " + std::to_string(bSynchronous));
            return m_statusChoice;
        };
        hooks.setDocumentTitle = [this](const std::string& title) {
            m_timeline.push_back("title " + title);
        };
        hooks.showWaitCursor = [this](bool bShow) {
            m_timeline.push_back(bShow ? "wait cursor on" : "wait cursor off");
        };
        hooks.clearTriggerPanes = [this] { m_timeline.push_back("clear trigger panes"); };
        hooks.startReader = [this] { m_timeline.push_back("start reader"); };
        return hooks;
    }

    // Each call builds a fresh CLinkSequences with fresh hooks, but all of them share the
    // fixture's channels, state, timeline and clock.
    CLinkSequences Sequences(const std::string& strCommandLinePort, CUnitPort& port)
    {
        return CLinkSequences({port, m_channel1, m_channel2, m_state}, m_prompt, m_pause, Hooks(),
                              strCommandLinePort, m_clock);
    }
    CLinkSequences Sequences(const std::string& strCommandLinePort = "")
    {
        return Sequences(strCommandLinePort, m_port);
    }

    // What an attempt does after the port is open, up to the end of the status reads.
    static CLinkTimeline Identification(bool bValidStatus)
    {
        // After *VER the pause is 100 ms; after each status read it is 500 ms.
        CLinkTimeline steps = {"write *VER", "pause 100",  "write *ST1",
                               "pause 500",  "write *ST2", "pause 500"};
        const CLinkTimeline valid = {"write *CM1", "pause 500", "write *CM2", "pause 500"};
        // A rejected status shows the error, stops both streams, waits 1000 ms and closes the
        // port, and no connector is read.
        const CLinkTimeline invalid = {std::string("message ") + CLinkSequences::kStatusErrorText,
                                       "write *CS1", "write *CS2", "pause 1000", "close"};
        const CLinkTimeline& rest = bValidStatus ? valid : invalid;
        steps.insert(steps.end(), rest.begin(), rest.end());
        return steps;
    }

    static CLinkTimeline Joined(std::initializer_list<CLinkTimeline> parts)
    {
        CLinkTimeline all;
        for (const CLinkTimeline& part : parts) {
            all.insert(all.end(), part.begin(), part.end());
        }
        return all;
    }

    // Declared first, so it is constructed before the members that record into it.
    CLinkTimeline m_timeline;
    CScriptedUnitPort m_port{m_timeline};
    CRecordingPause m_pause{m_timeline};
    CScriptedPrompt m_prompt{m_timeline};
    CManualClock m_clock;
    CDetectorChannel m_channel1{1};
    CDetectorChannel m_channel2{2};
    CLinkState m_state;
    std::deque<std::string> m_dialogChoices;
    // Synchronous flag the dialog hands back, then whether channels 1 and 2 are left checked.
    CLinkSequences::SStatusChoice m_statusChoice{1, true, true};
    // How long the user keeps the Status dialog open during Connect.
    int m_nDialogMs = 0;
    uint32_t m_dwConnectTimeInDialog = 0;
};

TEST_F(LinkSequencesTest, ConnectIdentifiesBothHeadsAndStartsTheStreams)
{
    // With the clock at 12345 when the port opens and a 5000 ms dialog, the dialog sees 12345 and
    // streaming starts the count at 12345 + 5000 = 17345, not from the earlier 100.
    m_state.m_dwConnectTime = 100;  // an earlier connection
    m_clock.AdvanceMs(12345);
    m_nDialogMs = 5000;
    Sequences("ttyUSB0").Connect();

    EXPECT_EQ(m_timeline,
              Joined({{"clear trigger panes", "open ttyUSB0", "wait cursor on", "title ttyUSB0"},
                      Identification(true),
                      {"status dialog 0", "start reader", "write *CA1", "write *CA2",
                       "wait cursor off"}}));
    EXPECT_EQ(m_state.m_strVersion, "Kelvra 2.10");
    EXPECT_EQ(m_state.m_bStatusValid, 1);
    EXPECT_EQ(m_state.m_bSynchronous.load(), 1);  // taken back from the Status dialog
    // While the Status dialog runs the connection counts from the opening of the port, then
    // from the start of streaming.
    EXPECT_EQ(m_dwConnectTimeInDialog, 12345u);
    EXPECT_EQ(m_state.m_dwConnectTime, 17345u);
    EXPECT_EQ(m_channel1.m_nWavelength, 1064);
    EXPECT_EQ(m_channel2.m_nScale, 15);
    int nLowest = -1;
    m_channel2.GetMinScale(nLowest);
    // The connector rows 0 to 10 become 10 + ... only once: the lowest row reads 13, not shifted a
    // second time.
    EXPECT_EQ(nLowest, 13);  // identified once
}

TEST_F(LinkSequencesTest, OnlyCheckedChannelsInUseAreStarted)
{
    struct SCase {
        bool bChannel1Checked;
        bool bChannel2Checked;
        int bChannel2Active;
        CLinkTimeline starts;
    };
    // A channel starts only when it is both checked and active: channel 2 checked but inactive
    // gets no *CA2.
    const SCase cases[] = {
        {true, false, 1, {"write *CA1"}},
        {false, true, 1, {"write *CA2"}},
        {true, true, 0, {"write *CA1"}},
        {false, false, 1, {}},
    };
    for (const SCase& c : cases) {
        m_timeline.clear();
        // Closes what the previous case's Connect left open, so each Connect opens the port again.
        m_port.Close();
        m_channel2.m_bActive = c.bChannel2Active;
        m_statusChoice = {0, c.bChannel1Checked, c.bChannel2Checked};
        Sequences("ttyUSB0").Connect();
        CLinkTimeline starts;
        // Only the start commands are kept, so the rest of the sequence does not matter here.
        std::copy_if(m_timeline.begin(), m_timeline.end(), std::back_inserter(starts),
                     [](const std::string& step) { return step.rfind("write *CA", 0) == 0; });
        EXPECT_EQ(starts, c.starts);
    }
}

// Input 2's reply decides whether the unit answers at all; input 1's is checked on its own: a
// channel whose settings did not come back is told of once and gets the ones it had sent, so
// that the unit measures with what the program converts with.
TEST_F(LinkSequencesTest, EachStatusReplyIsCheckedOnItsOwn)
{
    const std::string valid = ValidStatus(1064, 25);
    const std::string valid2 = ValidStatus(532, 15);
    // A reply cut short of full length; the test checks that its remainder is not taken as channel
    // 2's reply.
    const std::string shortReply = valid.substr(0, 107);
    struct SCase {
        const char* name;
        std::string status1;
        std::string status2;
        bool bConnects;
        bool bChannel1Unread;
    };
    const SCase cases[] = {
        {"both valid", valid, valid2, true, false},
        {"channel 2 marked invalid", valid, kBadStatus, false, false},
        {"channel 1 marked invalid", kBadStatus, valid2, true, true},
        {"channel 1 short", shortReply, valid2, true, true},
        {"channel 1 missing", "", valid2, true, true},
        {"channel 2 missing", valid, "", false, false},
    };
    // What channel 1 had before: the 3005 head's order, its rows 20 to 30; then the user is
    // told, with the range sent.
    const CLinkTimeline keptSettings1 = {
        "write *EM10",
        "pause 100",
        "write *SC122",
        "pause 100",
        "write *ET10",
        "pause 100",
        "write *AN10",
        "pause 100",
        "write *AT10",
        "pause 100",
        "write *PW100633",
        "pause 100",
        "write *TL150.0",
        "pause 100",
        std::string("message ") +
            PromptText(CLinkSequences::kChannelStatusErrorText, 1, "100.0 mW")};
    for (const SCase& c : cases) {
        m_timeline.clear();
        // Channel 1 is set apart from its status reply (633 against 1064), so the checks can tell
        // whether the reply was applied or the old settings kept.
        m_state.m_bSynchronous = 0;
        m_channel1.m_nWavelength = 633;
        m_channel1.m_nScale = 22;
        m_channel1.m_nTriggerLevel = 1024;
        m_port.m_replies["*ST1"] = {c.status1};
        m_port.m_replies["*ST2"] = {c.status2};
        m_prompt.m_answers = {false};  // after a failure: no further attempt
        Sequences("ttyUSB0").Connect();
        const CLinkTimeline attempt =
            Joined({{"clear trigger panes", "open ttyUSB0", "wait cursor on", "title ttyUSB0"},
                    Identification(c.bConnects)});
        const CLinkTimeline ending =
            c.bConnects
                ? CLinkTimeline{"status dialog 0", "start reader", "write *CA1", "write *CA2",
                                "wait cursor off"}
                : CLinkTimeline{"question Try to connect to ttyUSB0 again?", "wait cursor off"};
        // Resent settings fall between identification and the ending, only when channel 1 was
        // unread.
        const CLinkTimeline settings = c.bChannel1Unread ? keptSettings1 : CLinkTimeline{};
        EXPECT_EQ(m_timeline, Joined({attempt, settings, ending})) << c.name;
        EXPECT_EQ(m_state.m_bStatusValid, c.bConnects ? 1 : 0) << c.name;
        // A reply marked invalid changes nothing either.
        EXPECT_EQ(m_channel1.m_nWavelength, c.bChannel1Unread ? 633 : 1064) << c.name;
        if (c.bConnects) {
            // What was left of a short reply is not read as the next one.
            EXPECT_EQ(m_channel2.m_nWavelength, 532) << c.name;
            EXPECT_EQ(m_channel2.m_nScale, 15) << c.name;
        }
        // Closing and dropping the unused answer keeps one case from leaking into the next: a
        // successful connect never asks, so the false answer would otherwise remain.
        m_port.Close();
        m_prompt.m_answers.clear();
    }
}

TEST_F(LinkSequencesTest, FailedAttemptsRepeatUntilThePortDialogIsCancelled)
{
    // Every attempt fails at the status check, so only cancelling the port dialog ends the loop.
    m_port.m_replies["*ST2"] = {kBadStatus};
    m_dialogChoices = {"ttyS0", "ttyS1"};
    Sequences().Connect();

    // The wait cursor is turned on only in the first attempt; later ones keep it on.
    const auto attempt = [](const std::string& port, bool bFirst) {
        CLinkTimeline steps = {"clear trigger panes", "port dialog", "open " + port};
        if (bFirst) {
            steps.push_back("wait cursor on");
        }
        steps.push_back("title " + port);
        return Joined({steps, Identification(false)});
    };
    EXPECT_EQ(m_timeline,
              Joined({attempt("ttyS0", true),
                      attempt("ttyS1", false),
                      {"clear trigger panes", "port dialog", "title No Comm", "wait cursor off"}}));
    EXPECT_FALSE(m_port.IsOpen());
}

TEST_F(LinkSequencesTest, CommandLinePortIsRetriedWhileTheUserWants)
{
    // The first attempt fails; the user asks for another one, which finds the unit ready.
    m_port.m_replies["*ST2"] = {kBadStatus, ValidStatus(532, 15)};
    m_prompt.m_answers = {true};
    Sequences("ttyUSB0").Connect();

    // A retry opens the same port again without the dialog and without turning the cursor on a
    // second time.
    const CLinkTimeline opening = {"clear trigger panes", "open ttyUSB0", "title ttyUSB0"};
    EXPECT_EQ(m_timeline,
              Joined({{"clear trigger panes", "open ttyUSB0", "wait cursor on", "title ttyUSB0"},
                      Identification(false),
                      {"question Try to connect to ttyUSB0 again?"},
                      opening,
                      Identification(true),
                      {"status dialog 0", "start reader", "write *CA1", "write *CA2",
                       "wait cursor off"}}));
    EXPECT_TRUE(m_port.IsOpen());
}

TEST_F(LinkSequencesTest, PortThatCannotBeOpenedIsReportedAndLeftClosed)
{
    // The open fails, so identification never runs, yet the cursor and title steps still follow
    // and the cursor ends off.
    Sequences("ttyUSB9").Connect();
    EXPECT_EQ(m_timeline,
              (CLinkTimeline{"clear trigger panes", "open ttyUSB9",
                             std::string("message ") + CScriptedUnitPort::kOpenError, "close",
                             "wait cursor on", "title ttyUSB9", "wait cursor off"}));
}

TEST_F(LinkSequencesTest, RealPortThatDoesNotExistShowsTheSystemsReason)
{
    // A real serial port with a path that does not exist, so the message comes from the system.
    ComAccess serialPort;
    CSerialUnitPort port(serialPort);
    Sequences("/nonexistent/ttyZ9", port).Connect();
    const auto message = std::find_if(m_timeline.begin(), m_timeline.end(),
                                      [](auto& step) { return step.rfind("message ", 0) == 0; });
    ASSERT_NE(message, m_timeline.end());
    // Only the prefix is checked, up to the error number 2 (ENOENT on Linux); the system's wording
    // after it may vary.
    EXPECT_EQ(message->rfind("message Open(): cannot open /nonexistent/ttyZ9\r\n: (2) ", 0), 0u)
        << *message;
    EXPECT_FALSE(serialPort.IsOpen());
    EXPECT_EQ(m_timeline.back(), "wait cursor off");
}

TEST_F(LinkSequencesTest, CancelledDialogTitlesNoComm)
{
    // With no command-line port and nothing to choose, the dialog cancels at once.
    Sequences().Connect();
    EXPECT_EQ(m_timeline, (CLinkTimeline{"clear trigger panes", "port dialog", "wait cursor on",
                                         "title No Comm", "wait cursor off"}));
}

TEST_F(LinkSequencesTest, MissingConnectorIsReportedAndTheRecordKept)
{
    // Channel 2 was identified on an earlier connection; now its reply is short.
    CTestHead(1003).ScaleRows(13, 23).PlugInto(m_channel2);
    const std::string connector = m_port.m_replies["*CM2"].front();
    // Drops the last character of the connector reply so it is short.
    m_port.m_replies["*CM2"] = {connector.substr(0, connector.size() - 1)};
    Sequences("ttyUSB0").Connect();

    const auto cm2 = std::find(m_timeline.begin(), m_timeline.end(), "write *CM2");
    ASSERT_NE(cm2, m_timeline.end());
    // The error comes two steps after *CM2, that is after its pause.
    EXPECT_EQ(*(cm2 + 2), "message Error : Reading Connector");
    // A bad connector does not end the connection: the reader still starts.
    EXPECT_NE(std::find(cm2, m_timeline.end(), "start reader"), m_timeline.end());
    int nLowest = -1;
    m_channel2.GetMinScale(nLowest);
    EXPECT_EQ(nLowest, 13);  // not moved a second time
}

TEST_F(LinkSequencesTest, DisconnectStopsTheStreamsOnlyWhenConnected)
{
    m_port.OpenForTest("ttyUSB0");
    m_timeline.clear();
    CLinkSequences sequences = Sequences();
    // The first call stops both streams and closes; the second finds the port closed and only sets
    // the title.
    sequences.Disconnect();
    sequences.Disconnect();
    EXPECT_EQ(m_timeline, (CLinkTimeline{"write *CS1", "write *CS2", "pause 1000", "close",
                                         "title No Comm", "title No Comm"}));
}

// The unit takes new settings only while it does not stream: both streams stop for the Status
// dialog, and those of the channels in use that it leaves checked start again.
TEST_F(LinkSequencesTest, StatusCommandStopsTheStreamsWhileTheDialogRuns)
{
    struct SCase {
        bool bChannel1Checked;
        bool bChannel2Checked;
        int bChannel2Active;
        CLinkTimeline starts;
        std::array<int, 2> bStarted;
    };
    const SCase cases[] = {
        {true, true, 1, {"write *CA1", "write *CA2"}, {1, 1}},
        {false, true, 1, {"write *CA2"}, {0, 1}},
        {true, true, 0, {"write *CA1"}, {1, 0}},
        {false, false, 1, {}, {0, 0}},
    };
    // Heads plugged in so the channels count as in use; one CLinkSequences serves every case on
    // the port opened once.
    CTestHead(kPowerHead).PlugInto(m_channel1);
    CTestHead(kEnergyHead).PlugInto(m_channel2);
    m_port.OpenForTest("ttyUSB0");
    CLinkSequences sequences = Sequences();
    for (const SCase& c : cases) {
        m_timeline.clear();
        // Synchronous off and both streams marked started, so each case shows the value taken from
        // the dialog and the starts worked out again.
        m_state.m_bSynchronous = 0;
        m_state.m_bStreamStarted = {1, 1};
        m_channel2.m_bActive = c.bChannel2Active;
        m_statusChoice = {1, c.bChannel1Checked, c.bChannel2Checked};
        sequences.ChangeSettings();
        EXPECT_EQ(m_timeline, Joined({{"write *CS1", "write *CS2", "pause 500", "status command 0"},
                                      c.starts}));
        EXPECT_EQ(m_state.m_bStreamStarted, c.bStarted);
        EXPECT_EQ(m_state.m_bSynchronous.load(), 1);  // taken back from the dialog
    }
}

// Without a unit there is nothing to set; with a recording running its file would mix two
// sets of settings, so the user is told to stop it first and the unit is left streaming.
TEST_F(LinkSequencesTest, StatusCommandIsRefusedWithoutAUnitOrWhileRecording)
{
    CTestHead(kPowerHead).PlugInto(m_channel1);
    CLinkSequences sequences = Sequences();
    sequences.ChangeSettings();
    // Without an open port nothing is written, asked or shown.
    EXPECT_TRUE(m_timeline.empty());

    // The process id keeps parallel runs from sharing the file.
    const std::string strFile =
        ::testing::TempDir() + "status-command-recording-" + std::to_string(::getpid()) + ".txt";
    m_channel1.m_strFileName = strFile;
    ASSERT_TRUE(m_channel1.StartAcquisition());
    m_port.OpenForTest("ttyUSB0");
    m_timeline.clear();
    sequences.ChangeSettings();
    // The recording is stopped and its file removed before the checks.
    m_channel1.StopAcquisition();
    std::remove(strFile.c_str());
    EXPECT_EQ(m_timeline,
              (CLinkTimeline{std::string("message ") + CLinkSequences::kStopAcquisitionFirstText}));
}

TEST_F(LinkSequencesTest, ResetAsksThenResetsAndConnectsAgain)
{
    CLinkSequences sequences = Sequences();
    sequences.ResetDevice();  // not connected: not even a question
    EXPECT_TRUE(m_timeline.empty());

    m_port.OpenForTest("ttyUSB0");
    m_timeline.clear();
    // The first reset is declined and does nothing; the second resets, closes, and connects again
    // through the port dialog, which cancels for want of choices.
    m_prompt.m_answers = {false, true};
    sequences.ResetDevice();
    sequences.ResetDevice();
    const std::string question = std::string("question ") + CLinkSequences::kResetQuestion;
    EXPECT_EQ(m_timeline, (CLinkTimeline{question, question, "write *RST", "pause 500", "close",
                                         "pause 500", "clear trigger panes", "port dialog",
                                         "wait cursor on", "title No Comm", "wait cursor off"}));
}

TEST_F(LinkSequencesTest, AboutDeviceShowsTheVersionOnlyWhileConnected)
{
    CLinkSequences sequences = Sequences();
    // Neither call is connected, so both show N/A even once a version is known.
    sequences.AboutDevice();
    m_state.m_strVersion = "Kelvra 2.10";
    sequences.AboutDevice();
    m_port.OpenForTest("ttyUSB0");
    sequences.AboutDevice();
    EXPECT_EQ(m_timeline,
              (CLinkTimeline{"message N/A", "message N/A", "open ttyUSB0", "message Kelvra 2.10"}));
}

}  // namespace
