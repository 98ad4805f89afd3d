#include "link/UnitReplies.h"

#include <gtest/gtest.h>

#include "ScriptedUnitPort.h"
#include "UnitReplyTexts.h"
#include "support/TestHead.h"

namespace {

using namespace UnitReplyTexts;

class UnitRepliesTest : public ::testing::Test {
protected:
    CLinkTimeline m_timeline;
    CScriptedUnitPort m_port{m_timeline};
    CUnitReplies m_replies{m_port};
    CDetectorChannel m_channel{1};
};

TEST_F(UnitRepliesTest, VersionIsWhateverIsQueued)
{
    EXPECT_EQ(m_replies.ReadVersion(), "");
    m_port.m_received = "V1.07";
    EXPECT_EQ(m_replies.ReadVersion(), "V1.07");
    // The text ends at the first zero byte; a reply longer than the buffer is cut.
    m_port.m_received = std::string("V2\0junk", 7);
    EXPECT_EQ(m_replies.ReadVersion(), "V2");
    m_port.m_received = std::string(3000, 'x');
    EXPECT_EQ(m_replies.ReadVersion().size(), 2047u);
}

TEST_F(UnitRepliesTest, StatusSetsTheSevenSettingsAndIndexEightInvalidates)
{
    const CRecords settings = {{0, 1064}, {1, 12}, {2, 204}, {3, 77},
                               {4, 1},    {5, 1},  {6, 1},   {7, 1}};
    CRecords withInvalidMark = settings;
    withInvalidMark.push_back({8, 0});
    for (const bool bMarkedInvalid : {false, true}) {
        CDetectorChannel channel(1);
        m_port.m_received = Status(bMarkedInvalid ? withInvalidMark : settings);
        EXPECT_EQ(m_replies.ReadStatus(channel), !bMarkedInvalid);
        EXPECT_EQ(channel.m_nWavelength, 1064);
        EXPECT_EQ(channel.m_nScale, 12);
        EXPECT_EQ(channel.m_nTriggerLevel, 204);
        EXPECT_EQ(channel.m_bAttenuator, 1);
        EXPECT_EQ(channel.m_bExternalTrigger, 1);
        EXPECT_EQ(channel.m_bAnticipation, 1);
        EXPECT_EQ(channel.m_bEnergyMode, 1);
        EXPECT_EQ(m_port.QueuedBytes(), 0u);
    }
}

// Every record its own value, so that two settings read from each other's index show.
TEST_F(UnitRepliesTest, EachStatusIndexSetsItsOwnSetting)
{
    struct SCase {
        const char* name;
        int32_t SUnitSettingValues::*pField;
        int nIndex;
    };
    const SCase cases[] = {
        {"wavelength", &SUnitSettingValues::m_nWavelength, 0},
        {"scale", &SUnitSettingValues::m_nScale, 1},
        {"trigger level", &SUnitSettingValues::m_nTriggerLevel, 2},
        {"attenuator", &SUnitSettingValues::m_bAttenuator, 4},
        {"external trigger", &SUnitSettingValues::m_bExternalTrigger, 5},
        {"anticipation", &SUnitSettingValues::m_bAnticipation, 6},
        {"energy mode", &SUnitSettingValues::m_bEnergyMode, 7},
    };
    CRecords records;
    for (const SCase& c : cases) {
        records.push_back({c.nIndex, 100 + c.nIndex});
    }
    m_port.m_received = Status(records);
    EXPECT_TRUE(m_replies.ReadStatus(m_channel));
    for (const SCase& c : cases) {
        EXPECT_EQ(m_channel.*c.pField, 100 + c.nIndex) << c.name;
    }
}

TEST_F(UnitRepliesTest, StatusValuesAreUnsigned16Bit)
{
    // "G" is not a hexadecimal digit: the value 0x000G sums to -1 and is kept as 65535.
    m_port.m_received = Status({}).replace(0, 12, ":00001000G\r\n");
    EXPECT_TRUE(m_replies.ReadStatus(m_channel));
    EXPECT_EQ(m_channel.m_nScale, 65535);
}

TEST_F(UnitRepliesTest, ShortStatusIsMissingAndLeftQueued)
{
    const std::string reply = ValidStatus(532, 3);
    m_port.m_received = reply.substr(0, reply.size() - 1);
    m_channel.m_nWavelength = 1064;
    EXPECT_FALSE(m_replies.ReadStatus(m_channel));
    EXPECT_EQ(m_channel.m_nWavelength, 1064);
    EXPECT_EQ(m_port.QueuedBytes(), reply.size() - 1);
}

TEST_F(UnitRepliesTest, ConnectorStoresWordsInsideTheRecordOnly)
{
    m_channel.m_connector[7] = 0xBEEF;
    // Index 1024 is past the record; a garbled first digit makes an index negative.
    std::string reply = Connector({{4, 1003}, {10, 0x1234}, {1023, 9}, {1024, 5}, {65535, 6}});
    reply.replace(5 * 12, 12, ":0Z0000001\r\n");  // index -4096
    m_port.m_received = reply;
    EXPECT_TRUE(m_replies.ReadConnector(m_channel));
    EXPECT_EQ(m_channel.DetectorType(), 1003);
    EXPECT_EQ(m_channel.m_connector[10], 0x1234);
    EXPECT_EQ(m_channel.m_connector[1023], 9);
    EXPECT_EQ(m_channel.m_connector[7], 0xBEEF);  // not in the reply: kept
}

TEST_F(UnitRepliesTest, ThermalHeadsGetTheirSwappedHalvesPutRight)
{
    // Each pair is (first word, second word); the reply gives every word its own number.
    const std::pair<int, int> pairs[] = {{21, 22}, {81, 82}, {83, 84}, {99, 100}};
    struct SCase {
        int nType;
        bool bSwapped;
    };
    for (const SCase c : {SCase{2, true}, SCase{3, true}, SCase{1003, false}, SCase{3005, false}}) {
        CDetectorChannel channel(2);
        CRecords words = {{4, c.nType}};
        for (const auto& [first, second] : pairs) {
            words.push_back({first, first});
            words.push_back({second, second});
        }
        m_port.m_received = Connector(words);
        ASSERT_TRUE(m_replies.ReadConnector(channel));
        for (const auto& [first, second] : pairs) {
            EXPECT_EQ(channel.m_connector[first], c.bSwapped ? second : first) << c.nType;
            EXPECT_EQ(channel.m_connector[second], c.bSwapped ? first : second) << c.nType;
        }
    }
}

TEST_F(UnitRepliesTest, ShortConnectorKeepsTheRecord)
{
    CTestHead(3005).PlugInto(m_channel);
    const std::string reply = Connector({{4, 1003}});
    m_port.m_received = reply.substr(0, reply.size() - 12);
    EXPECT_FALSE(m_replies.ReadConnector(m_channel));
    EXPECT_EQ(m_channel.DetectorType(), 3005);
}

}  // namespace
