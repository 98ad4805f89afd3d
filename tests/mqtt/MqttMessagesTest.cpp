#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "mqtt/IntervalFigures.h"
#include "mqtt/MqttAddress.h"
#include "mqtt/MqttBackoff.h"
#include "mqtt/MqttCredentials.h"
#include "mqtt/MqttMessages.h"
#include "mqtt/MqttOutbox.h"

namespace {

struct SAddressCase {
    const char* pszText;
    bool bAccepted;
    const char* pszNormalised;  // when accepted
};

TEST(MqttAddressTest, OnlyABrokerAddressIsAccepted)
{
    const SAddressCase cases[] = {
        {"mqtt://broker.lab", true, "mqtt://broker.lab:1883"},
        {"MQTTS://broker.lab", true, "mqtts://broker.lab:8883"},
        {"mqtt://10.0.0.5:1884/", true, "mqtt://10.0.0.5:1884"},
        {"mqtts://[::1]:8884", true, "mqtts://[::1]:8884"},
        {"mqtt://user:pw@broker.lab", false, nullptr},
        {"http://broker.lab", false, nullptr},
        {"broker.lab:1883", false, nullptr},
        {"mqtt://broker.lab:0", false, nullptr},
        {"mqtt://broker.lab:65536", false, nullptr},
        {"mqtt://broker.lab:", false, nullptr},
        {"mqtt://broker.lab:18x3", false, nullptr},
        {"mqtt://broker.lab/topic", false, nullptr},
        {"mqtt://bro ker", false, nullptr},
        {"mqtt://-broker", false, nullptr},
        {"mqtt://", false, nullptr},
        {"mqtt://[::1", false, nullptr},
        {"mqtt://$(reboot)", false, nullptr},
    };
    for (const SAddressCase& c : cases) {
        const auto parsed = SMqttAddress::Parse(c.pszText);
        ASSERT_EQ(std::holds_alternative<SMqttAddress>(parsed), c.bAccepted) << c.pszText;
        if (c.bAccepted) {
            EXPECT_EQ(std::get<SMqttAddress>(parsed).Text(), c.pszNormalised);
        } else {
            EXPECT_FALSE(std::get<std::string>(parsed).empty());
        }
    }
    // The refusal of a password says where it goes instead, and does not repeat it.
    const std::string strError =
        std::get<std::string>(SMqttAddress::Parse("mqtt://station:s3cret@broker"));
    EXPECT_NE(strError.find("credentials file"), std::string::npos);
    EXPECT_EQ(strError.find("s3cret"), std::string::npos);
}

TEST(MqttMessagesTest, PrefixesThatWouldSubscribeOrHideAreRefused)
{
    EXPECT_EQ(MqttMessages::PrefixError("lab/station-7"), "");
    for (const char* pszPrefix : {"", "lab/+", "lab/#", "$SYS", "/lab", "lab/", "lab//a"}) {
        EXPECT_NE(MqttMessages::PrefixError(pszPrefix), "") << pszPrefix;
    }
    EXPECT_EQ(MqttMessages::DefaultPrefix("bench 3/a+b"), "zentrix/bench_3_a_b");
}

TEST(MqttMessagesTest, PayloadsAreJsonWithUtcMilliseconds)
{
    using namespace std::chrono;
    const MqttMessages::Clock::time_point start{seconds(1700000000) + milliseconds(5)};
    EXPECT_EQ(MqttMessages::IsoTime(start), "2023-11-14T22:13:20.005Z");

    const MqttMessages::SHeadText head{"ZX-\"E\"", "73\\01", "J"};
    MqttMessages::SIntervalFigures figures;
    EXPECT_EQ(MqttMessages::StatisticsPayload(2, head, start, start + seconds(1), figures),
              "{\"channel\":2,\"head\":\"ZX-\\\"E\\\"\",\"serial\":\"73\\\\01\",\"unit\":\"J\","
              "\"start\":\"2023-11-14T22:13:20.005Z\",\"end\":\"2023-11-14T22:13:21.005Z\","
              "\"count\":0,\"mean\":null,\"min\":null,\"max\":null}");

    const MqttMessages::SPoint points[] = {{10, start, 0.002},
                                           {11, start + milliseconds(1), 0.0021},
                                           {13, start + milliseconds(3), 1e-5}};
    EXPECT_EQ(MqttMessages::PointsPayload(1, head, points, 3),
              "{\"channel\":1,\"head\":\"ZX-\\\"E\\\"\",\"serial\":\"73\\\\01\",\"unit\":\"J\","
              "\"start\":\"2023-11-14T22:13:20.005Z\",\"first_sequence\":10,"
              "\"sequence_gaps\":1,\"count\":3,\"t\":[0,0.001,0.003],\"v\":[0.002,0.0021,1e-05]}");
}

TEST(IntervalFiguresTest, EachIntervalStartsEmpty)
{
    CIntervalFigures figures;
    for (const double d : {3.0, 1.0, 2.0}) {
        figures.Add(d);
    }
    const auto first = figures.Take();
    EXPECT_EQ(first.nCount, 3u);
    EXPECT_DOUBLE_EQ(first.dMean, 2.0);
    EXPECT_EQ(first.dMinimum, 1.0);
    EXPECT_EQ(first.dMaximum, 3.0);
    figures.Add(-4.0);
    const auto second = figures.Take();
    EXPECT_EQ(second.nCount, 1u);
    EXPECT_EQ(second.dMinimum, -4.0);
    EXPECT_EQ(second.dMaximum, -4.0);
}

TEST(MqttBackoffTest, DoublesUpToAMinuteAndStartsOverOnceConnected)
{
    CMqttBackoff backoff;
    std::vector<long> waits;
    for (int i = 0; i < 9; ++i) {
        waits.push_back(static_cast<long>(backoff.Next().count()));
    }
    EXPECT_EQ(waits, (std::vector<long>{1000, 2000, 4000, 8000, 16000, 32000, 60000, 60000,
                                        60000}));
    backoff.Reset();
    EXPECT_EQ(backoff.Next().count(), 1000);
}

TEST(MqttOutboxTest, AFullQueueDropsAndCountsButRetainedStateIsKept)
{
    CMqttOutbox outbox(2);
    EXPECT_TRUE(outbox.Post("a", "1"));
    EXPECT_TRUE(outbox.Post("a", "2"));
    EXPECT_FALSE(outbox.Post("a", "3"));
    outbox.SetRetained("s", "old");
    outbox.SetRetained("s", "new");
    EXPECT_EQ(outbox.Dropped(), 1u);

    std::vector<CMqttOutbox::SMessage> messages;
    outbox.Take(messages, false);
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_TRUE(messages[0].bRetain);
    EXPECT_EQ(messages[0].strPayload, "new");
    EXPECT_EQ(messages[2].strPayload, "2");

    // After a reconnection every retained topic goes again, though none changed.
    messages.clear();
    outbox.Take(messages, true);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].strPayload, "new");
}

class MqttCredentialsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char szPath[] = "/tmp/zentrix-credentials-XXXXXX";
        const int fd = mkstemp(szPath);
        ASSERT_GE(fd, 0);
        close(fd);
        m_strPath = szPath;
    }
    void TearDown() override { unlink(m_strPath.c_str()); }
    void Write(const char* pszText, mode_t mode)
    {
        std::ofstream(m_strPath) << pszText;
        chmod(m_strPath.c_str(), mode);
    }

    std::string m_strPath;
};

TEST_F(MqttCredentialsTest, OnlyAFileItsOwnerAloneMayReadIsUsed)
{
    Write("station7\r\ns3cret\n", 0600);
    const auto read = SMqttCredentials::FromFile(m_strPath);
    ASSERT_TRUE(std::holds_alternative<SMqttCredentials>(read));
    EXPECT_EQ(std::get<SMqttCredentials>(read).strUser, "station7");
    EXPECT_EQ(std::get<SMqttCredentials>(read).strPassword, "s3cret");

    for (const mode_t mode : {0640, 0604, 0660}) {
        Write("station7\ns3cret\n", mode);
        const auto refused = SMqttCredentials::FromFile(m_strPath);
        ASSERT_TRUE(std::holds_alternative<std::string>(refused)) << mode;
        EXPECT_NE(std::get<std::string>(refused).find("chmod 600"), std::string::npos);
        EXPECT_EQ(std::get<std::string>(refused).find("s3cret"), std::string::npos);
    }
    Write("\ns3cret\n", 0600);
    EXPECT_TRUE(std::holds_alternative<std::string>(SMqttCredentials::FromFile(m_strPath)));
    EXPECT_TRUE(std::holds_alternative<std::string>(
        SMqttCredentials::FromFile(m_strPath + ".missing")));
}

TEST_F(MqttCredentialsTest, TheEnvironmentNamesAUserOrNothing)
{
    unsetenv(SMqttCredentials::kUserVariable);
    setenv(SMqttCredentials::kPasswordVariable, "pw", 1);
    EXPECT_FALSE(SMqttCredentials::FromEnvironment());
    setenv(SMqttCredentials::kUserVariable, "station7", 1);
    const auto credentials = SMqttCredentials::FromEnvironment();
    ASSERT_TRUE(credentials);
    EXPECT_EQ(credentials->strPassword, "pw");
    unsetenv(SMqttCredentials::kUserVariable);
    unsetenv(SMqttCredentials::kPasswordVariable);
}

}  // namespace
