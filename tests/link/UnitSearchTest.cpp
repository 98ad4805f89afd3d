#include "link/UnitSearch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

#include "LinkTimeline.h"
#include "ScriptedUnitPort.h"
#include "UnitReplyTexts.h"
#include "support/ManualClock.h"

namespace {

using namespace UnitReplyTexts;
using ::testing::Contains;
using ::testing::Not;

constexpr const char* kPort = "ttyUSB0";
constexpr const char* kStableLink = "/dev/serial/by-id/usb-Kelvra_Interface-if00-port0";

// The words of a head record that hold a text from the given byte on, low byte first.
CRecords TextWords(int nByteOffset, const std::string& text)
{
    CRecords words;
    const std::string padded = text + std::string(2 - text.size() % 2, '\0');
    for (size_t i = 0; i < padded.size(); i += 2) {
        const int nWord = (nByteOffset + static_cast<int>(i)) / 2;
        words.push_back({nWord, static_cast<unsigned char>(padded[i]) |
                                    static_cast<unsigned char>(padded[i + 1]) << 8});
    }
    return words;
}

// Pauses are instant and recorded; one of them may do what the window's events do meanwhile.
class CEventfulPause final : public CPause {
public:
    explicit CEventfulPause(CLinkTimeline& timeline) : m_timeline(timeline) {}

    void Pause(int nMilliseconds) override
    {
        m_timeline.push_back("pause " + std::to_string(nMilliseconds));
        ++m_nPauses;
        if (m_nPauses == m_nEventAt && m_event) {
            m_nEventAt = 0;  // the event's own pauses run plainly
            m_event();
        }
    }

    int m_nPauses = 0;
    int m_nEventAt = 0;
    std::function<void()> m_event;

private:
    CLinkTimeline& m_timeline;
};

// The window's search for a lost unit, on a scripted unit whose two energy heads carry serial
// numbers too long to be kept inside a string object.
class UnitSearchTest : public ::testing::Test {
protected:
    UnitSearchTest()
    {
        m_port.m_replies["*VER"] = {"Kelvra 2.10"};
        for (const char* pszChannel : {"1", "2"}) {
            m_port.m_replies[std::string("*ST") + pszChannel] = {ValidStatus(1064, 20)};
            CRecords head = {{4, 1003}, {12, 0}, {14, 10}};
            const CRecords serial =
                TextWords(kEnergySerialByte, std::string("ZX-E10-SERIAL-00000") + pszChannel);
            head.insert(head.end(), serial.begin(), serial.end());
            m_port.m_replies[std::string("*CM") + pszChannel] = {Connector(head)};
        }
        m_port.m_openableNames = {kPort, kStableLink};
    }
    ~UnitSearchTest() override
    {
        m_channel1.StopAcquisition();
        std::remove(m_strFile.c_str());
    }

    CLinkSequences::SFrameHooks Hooks()
    {
        CLinkSequences::SFrameHooks hooks;
        hooks.runPortDialog = [] { return false; };
        hooks.runStatusAfterConnect = [](int bSynchronous) {
            return CLinkSequences::SStatusChoice{bSynchronous, true, true};
        };
        hooks.setDocumentTitle = [this](const std::string& title) {
            m_timeline.push_back("title " + title);
        };
        hooks.showWaitCursor = [](bool) {};
        hooks.clearTriggerPanes = [] {};
        hooks.startReader = [this] { m_timeline.push_back("start reader"); };
        return hooks;
    }

    // Connected, with channel 1 recording and settings of the user's on both channels, which
    // the unit forgets when it is power-cycled; then the unit is lost.
    void ConnectRecordAndLoseTheUnit()
    {
        m_sequences.Connect();
        ASSERT_TRUE(m_port.IsOpen());
        m_channel1.m_nScale = m_channel2.m_nScale = 21;
        m_channel1.m_strFileName = m_strFile;
        ASSERT_TRUE(m_channel1.StartAcquisition());
        m_port.Close();
        m_search.Begin();
        m_timeline.clear();
        m_pause.m_nPauses = 0;
    }

    // The window's status timer once a second has passed; true when the unit was found.
    bool LookOnce()
    {
        m_clock.AdvanceMs(CReconnectWatch::kLookIntervalMs);
        return m_search.Poll();
    }

    // What happened after the port was last closed.
    CLinkTimeline AfterTheLastClose() const
    {
        const auto last = std::find(m_timeline.rbegin(), m_timeline.rend(), "close");
        return CLinkTimeline(last.base(), m_timeline.end());
    }

    static constexpr int kEnergySerialByte = 80;

    CLinkTimeline m_timeline;
    CScriptedUnitPort m_port{m_timeline};
    CEventfulPause m_pause{m_timeline};
    CScriptedPrompt m_prompt{m_timeline};
    CManualClock m_clock;
    CDetectorChannel m_channel1{1, m_clock};
    CDetectorChannel m_channel2{2, m_clock};
    CLinkState m_state;
    CLinkSequences m_sequences{
        {m_port, m_channel1, m_channel2, m_state}, m_prompt, m_pause, Hooks(), kPort, m_clock};
    CUnitSearch m_search{m_sequences, m_state, m_prompt, m_clock};
    const std::string m_strFile = ::testing::TempDir() + "unit-search-" +
                                  std::to_string(::getpid()) + "-" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
};

// Ending the program (or choosing Close) while a look waits for the unit calls the search off
// from inside one of the look's pauses, and lets go of the port. Whichever pause it is, the
// look stops there: nothing more is written, no reader starts, and the recording that waited
// for the unit ends.
TEST_F(UnitSearchTest, ALookCalledOffDuringAnyOfItsPausesStopsThere)
{
    // A whole look first: the unit is back and gets both channels' settings again.
    ConnectRecordAndLoseTheUnit();
    ASSERT_TRUE(LookOnce());
    ASSERT_THAT(m_timeline, Contains("start reader"));
    const int nPausesInALook = m_pause.m_nPauses;
    ASSERT_GE(nPausesInALook, 2 + 2 * 7) << "quiet, version, and each channel's settings";

    for (int nCallOffAt = 1; nCallOffAt <= nPausesInALook; ++nCallOffAt) {
        SCOPED_TRACE("called off in pause " + std::to_string(nCallOffAt));
        m_port.Close();
        // A look called off has left the returned unit's settings in the channels.
        m_channel1.m_nScale = m_channel2.m_nScale = 21;
        m_search.Begin();
        m_timeline.clear();
        m_pause.m_nPauses = 0;
        m_pause.m_nEventAt = nCallOffAt;
        m_pause.m_event = [this] {
            // As the window's Close does.
            m_search.CallOff();
            m_sequences.Disconnect();
        };
        EXPECT_FALSE(LookOnce());
        ASSERT_EQ(m_pause.m_nEventAt, 0) << "called off during the look";
        EXPECT_FALSE(m_search.IsSearching());
        EXPECT_FALSE(m_port.IsOpen());
        EXPECT_THAT(m_timeline, Not(Contains("start reader")));
        for (const std::string& step : AfterTheLastClose()) {
            EXPECT_NE(step.rfind("write ", 0), 0u) << step;
            EXPECT_NE(step.rfind("open ", 0), 0u) << step;
        }
        EXPECT_EQ(m_channel1.m_bAcquiring, 0);
        EXPECT_EQ(m_search.Reconnections(), 1) << "only the whole look";
        ASSERT_TRUE(m_channel1.StartAcquisition());
    }
}

TEST_F(UnitSearchTest, AnAdapterWithAStableLinkIsLookedForOnlyThroughIt)
{
    ConnectRecordAndLoseTheUnit();
    // As the connect found them for a USB adapter.
    m_state.m_strPortPath = kPort;
    m_state.m_strStableLink = kStableLink;
    m_search.CallOff();
    m_search.Begin();

    ASSERT_TRUE(LookOnce());
    EXPECT_THAT(m_timeline, Contains(std::string("open ") + kStableLink));
    EXPECT_THAT(m_timeline, Not(Contains(std::string("open ") + kPort)));
    EXPECT_EQ(m_state.m_strPortPath, kStableLink);
}

}  // namespace
