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
    // The refusal of a password says where it goes instead and never repeats it, whatever
    // else is wrong with the address.
    for (const char* pszText : {"mqtt://station:s3cret@broker", "station:s3cret@broker:1883",
                                "http://station:s3cret@broker", "mqtt://a:s3cret@bro ker/x"}) {
        const std::string strError = std::get<std::string>(SMqttAddress::Parse(pszText));
        EXPECT_NE(strError.find("credentials file"), std::string::npos) << pszText;
        EXPECT_EQ(strError.find("s3cret"), std::string::npos) << strError;
    }
}

TEST(MqttMessagesTest, PrefixesThatWouldSubscribeOrHideAreRefused)
{
    EXPECT_EQ(MqttMessages::PrefixError("lab/station-7"), "");
    for (const char* pszPrefix : {"", "lab/+", "lab/#", "$SYS", "/lab", "lab/", "lab//a",
                                  "lab/\x01station", "lab\n", "lab\x7f"}) {
        EXPECT_NE(MqttMessages::PrefixError(pszPrefix), "") << pszPrefix;
    }
    EXPECT_EQ(MqttMessages::PrefixError(std::string("lab\0x", 5)),
              "The MQTT topic prefix may not hold control characters.");
}

TEST(MqttMessagesTest, TwoPortsOnOneComputerGetTheirOwnPrefixAndClientId)
{
    EXPECT_EQ(MqttMessages::DefaultPrefix("bench 3/a+b", ""), "zentrix/bench_3_a_b");
    EXPECT_EQ(MqttMessages::DefaultPrefix("lab-pc", "ttyUSB0"), "zentrix/lab-pc-ttyUSB0");
    EXPECT_EQ(MqttMessages::DefaultPrefix("lab-pc", "pts/3"), "zentrix/lab-pc-pts_3");
    EXPECT_NE(MqttMessages::DefaultPrefix("lab-pc", "ttyUSB0"),
              MqttMessages::DefaultPrefix("lab-pc", "ttyUSB1"));
    EXPECT_EQ(MqttMessages::DefaultClientId("lab-pc", "ttyUSB1"), "zentrix-lab-pc-ttyUSB1");
    EXPECT_EQ(MqttMessages::DefaultClientId("lab-pc", ""), "zentrix-lab-pc");
}

TEST(MqttMessagesTest, PayloadsAreJsonWithUtcMilliseconds)
{
    using namespace std::chrono;
    const MqttMessages::Clock::time_point start{seconds(1700000000) + milliseconds(5)};
    EXPECT_EQ(MqttMessages::IsoTime(start), "2023-11-14T22:13:20.005Z");

    const MqttMessages::SHeadText head{"ZX-\"E\"", "73\\01", "J"};
    MqttMessages::SIntervalFigures figures;
    EXPECT_EQ(MqttMessages::StatisticsPayload(2, head, start, start + seconds(1), figures, {3, 1}),
              "{\"channel\":2,\"head\":\"ZX-\\\"E\\\"\",\"serial\":\"73\\\\01\",\"unit\":\"J\","
              "\"start\":\"2023-11-14T22:13:20.005Z\",\"end\":\"2023-11-14T22:13:21.005Z\","
              "\"count\":0,\"mean\":null,\"min\":null,\"max\":null,\"std_dev\":null,"
              "\"stability_percent\":null,\"messages_dropped\":3,\"messages_refused\":1}");

    // Readings are single precision: printed as the float they are, not its widening.
    figures = {2, double(0.002f), double(0.002f), double(0.004f), double(0.0005f)};
    EXPECT_NE(MqttMessages::StatisticsPayload(1, head, start, start, figures, {})
                  .find("\"mean\":0.002,\"min\":0.002,\"max\":0.004,\"std_dev\":0.0005,"
                        "\"stability_percent\":25,"),
              std::string::npos);

    const MqttMessages::SPoint points[] = {{10, start, double(0.002f)},
                                           {11, start + milliseconds(1), double(0.0021f)},
                                           {13, start + milliseconds(3), double(1e-5f)}};
    EXPECT_EQ(MqttMessages::PointsPayload(1, head, points, 3),
              "{\"channel\":1,\"head\":\"ZX-\\\"E\\\"\",\"serial\":\"73\\\\01\",\"unit\":\"J\","
              "\"start\":\"2023-11-14T22:13:20.005Z\",\"first_sequence\":10,"
              "\"sequence_gaps\":1,\"count\":3,\"t\":[0,0.001,0.003],\"v\":[0.002,0.0021,1e-05]}");
}

TEST(MqttMessagesTest, StartPlusTNeverGoesBackFromOneBatchToTheNext)
{
    // Batches whose first points fall inside one millisecond: each point's time, start + t,
    // is its own to the microsecond, so the second batch starts after the first ended.
    using namespace std::chrono;
    const MqttMessages::Clock::time_point base{seconds(1700000000)};
    const MqttMessages::SHeadText head{"ZX", "1", "J"};
    const MqttMessages::SPoint first[] = {{1, base + microseconds(100), 1.0},
                                          {2, base + microseconds(900), 1.0}};
    const MqttMessages::SPoint second[] = {{3, base + microseconds(950), 1.0}};
    EXPECT_NE(MqttMessages::PointsPayload(1, head, first, 2)
                  .find("\"start\":\"2023-11-14T22:13:20.000Z\",\"first_sequence\":1,"
                        "\"sequence_gaps\":0,\"count\":2,\"t\":[0.0001,0.0009]"),
              std::string::npos);
    EXPECT_NE(MqttMessages::PointsPayload(1, head, second, 1)
                  .find("\"start\":\"2023-11-14T22:13:20.000Z\",\"first_sequence\":3,"
                        "\"sequence_gaps\":0,\"count\":1,\"t\":[0.00095]"),
              std::string::npos);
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
    EXPECT_EQ(second.dStdDeviation, 0.0);
}

TEST(IntervalFiguresTest, TheSpreadIsThePanesAndNoneForAConstantInput)
{
    CIntervalFigures figures;
    for (const double d : {2.0, 4.0, 4.0, 4.0, 5.0, 5.0, 7.0, 9.0}) {
        figures.Add(d);
    }
    EXPECT_DOUBLE_EQ(figures.Take().dStdDeviation, 2.0);
    // A constant reading has no spread at all, however many there are.
    for (int i = 0; i < 100000; ++i) {
        figures.Add(double(0.0005f));
    }
    EXPECT_EQ(figures.Take().dStdDeviation, 0.0);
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
    CMqttOutbox outbox(2, 1000);
    EXPECT_TRUE(outbox.Post("a", "1"));
    EXPECT_TRUE(outbox.Post("a", "2"));
    EXPECT_FALSE(outbox.Post("a", "3"));
    outbox.SetRetained("s", "old");
    outbox.SetRetained("s", "new");
    EXPECT_EQ(outbox.Dropped(), 1u);

    std::vector<CMqttOutbox::SMessage> messages;
    outbox.Take(messages, false, 1000);
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_TRUE(messages[0].bRetain);
    EXPECT_EQ(messages[0].strPayload, "new");
    EXPECT_EQ(messages[2].strPayload, "2");

    // After a reconnection every retained topic goes again, though none changed.
    messages.clear();
    outbox.Take(messages, true, 1000);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].strPayload, "new");
}

TEST(MqttOutboxTest, WhatWaitsIsBoundedInBytesAndEveryLossIsCounted)
{
    // Room for two messages of 40 bytes by number, for less than three by bytes.
    CMqttOutbox outbox(100, 100);
    const std::string strForty(40, 'x');
    EXPECT_TRUE(outbox.Post("a", strForty));
    EXPECT_TRUE(outbox.Post("a", strForty));
    EXPECT_FALSE(outbox.Post("a", strForty));
    EXPECT_TRUE(outbox.Post("a", "small"));
    EXPECT_EQ(outbox.Dropped(), 1u);

    // The library takes no more than it has room for; the rest waits, in order.
    std::vector<CMqttOutbox::SMessage> messages;
    outbox.Take(messages, false, 50);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(outbox.Queued(), 2u);
    messages.clear();
    outbox.Take(messages, false, 0);
    EXPECT_TRUE(messages.empty());
    outbox.Take(messages, false, 1000);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].strPayload, "small");
    // Taken, the bytes are free again.
    EXPECT_TRUE(outbox.Post("a", strForty));
    EXPECT_TRUE(outbox.Post("a", strForty));

    outbox.CountDropped(2);
    outbox.CountRefused(3);
    EXPECT_EQ(outbox.Dropped(), 3u);
    EXPECT_EQ(outbox.Refused(), 3u);
}

TEST(MqttOutboxTest, TheLastMessageFollowsEverythingPostedBeforeIt)
{
    // The end of a run is told after its last figures, even with the queue full.
    CMqttOutbox outbox(1, 1000);
    outbox.SetRetained("settings", "head");
    EXPECT_TRUE(outbox.Post("statistics", "last"));
    outbox.PostLast("state", "offline");
    std::vector<CMqttOutbox::SMessage> messages;
    outbox.Take(messages, false, 1000);
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[1].strPayload, "last");
    EXPECT_EQ(messages[2].strPayload, "offline");
    EXPECT_TRUE(messages[2].bRetain);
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
