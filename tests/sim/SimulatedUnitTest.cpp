/*
 * Drives a simulated unit through a terminal port opened on the path that Start returns. Each
 * fixture test opens a unit and writes commands. It then reads the replies or the stream bytes and
 * compares them with the unit's own logs, settings and counters. The tests cover reply layouts,
 * settings commands, stream framing and pacing modes, and injected faults. They also cover
 * hang-ups and drop-outs, restarts on a new line, and the release of descriptors on Stop. Open
 * replaces both the unit and the port, so cases looped inside one test each start from a
 * powered-on unit.
 */
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "SlavePort.h"
#include "sim/SimulatedUnit.h"
#include "support/QuietSimConfig.h"

using namespace std::chrono_literals;
using kelvra::CInputConfig;
using kelvra::CInputSettings;
using kelvra::CSimConfig;
using kelvra::CSimFaults;
using kelvra::CSimulatedUnit;
using kelvra::EReplyFault;
using kelvra::EStreamMode;

namespace {

// 9 records of 12 characters each.
constexpr size_t kStatusReplyLength = 108;
constexpr size_t kConnectorReplyLength = 1548;
constexpr size_t kRecordLength = 12;

class SimulatedUnitTest : public testing::Test {
protected:
    // Each call builds a new unit and port, so a looped case cannot inherit another case's
    // settings or stream.
    void Open(const CSimConfig& config)
    {
        m_unit = std::make_unique<CSimulatedUnit>(config);
        m_port = std::make_unique<CSlavePort>(m_unit->Start());
        ASSERT_TRUE(m_port->IsOpen());
    }

    // Sends commands that have no reply and waits until the unit has taken them all.
    void Send(const std::string& commands, size_t count)
    {
        // The command log grows over the unit's life, so the wait counts from its current size
        // rather than from zero.
        const size_t before = m_unit->ReceivedCommands().size();
        m_port->Write(commands);
        // Commands without a reply leave nothing to read. Without this wait, Settings could be
        // checked before the unit applies them.
        ASSERT_TRUE(WaitFor([&] { return m_unit->ReceivedCommands().size() >= before + count; }));
    }

    // Stops both streams and reads everything still on its way.
    std::string StopAndDrain()
    {
        // Reads in 100 ms chunks until one comes back empty, so every byte sent before the stop is
        // captured. The exact counts below rely on this.
        Send("*CS1*CS2", 2);
        std::string rest;
        for (std::string more = m_port->ReadFor(100ms); !more.empty();
             more = m_port->ReadFor(100ms)) {
            rest += more;
        }
        return rest;
    }

    std::unique_ptr<CSimulatedUnit> m_unit;
    std::unique_ptr<CSlavePort> m_port;
};

struct CRecord {
    int m_nIndex;
    int m_nValue;
};

std::vector<CRecord> Records(const std::string& reply)
{
    std::vector<CRecord> records;
    // Each record must start with ":0" followed by eight hex digits. The index is parsed from
    // characters 2..5 and the value from characters 6..9.
    for (size_t at = 0; at + kRecordLength <= reply.size(); at += kRecordLength) {
        const std::string record = reply.substr(at, kRecordLength);
        EXPECT_EQ(record.substr(0, 2), ":0");
        EXPECT_EQ(record.substr(2, 8).find_first_not_of("0123456789ABCDEF"), std::string::npos)
            << record;
        records.push_back({std::stoi(record.substr(2, 4), nullptr, 16),
                           std::stoi(record.substr(6, 4), nullptr, 16)});
    }
    return records;
}

TEST_F(SimulatedUnitTest, AnswersVersionAndLogsWhatItIgnores)
{
    Open(CSimConfig{});
    m_port->Write("hello*VER");
    // The reply is exactly the configured version string. The leading "hello" goes into the
    // ignored log and not into the command log.
    EXPECT_EQ(m_port->Read(CSimConfig{}.m_strVersion.size()), CSimConfig{}.m_strVersion);
    EXPECT_EQ(m_unit->ReceivedCommands(), std::vector<std::string>{"*VER"});
    EXPECT_EQ(m_unit->IgnoredInput(), std::vector<std::string>{"hello"});
}

TEST_F(SimulatedUnitTest, StatusReplyHoldsTheInputSettingsInNineRecords)
{
    Open(QuietSimConfig(3, 0));
    for (int channel : {1, 2}) {
        const std::string reply = m_port->Ask("*ST" + std::to_string(channel), kStatusReplyLength);
        ASSERT_EQ(reply.size(), kStatusReplyLength);
        const std::vector<CRecord> records = Records(reply);
        ASSERT_EQ(records.size(), 9u);
        const CInputSettings settings = m_unit->Settings(channel);
        // Indexes 0..2 hold the wavelength, scale and trigger level; indexes 3..7 are zero.
        const int expected[8] = {
            settings.m_nWavelength, settings.m_nScale, settings.m_nTriggerLevel, 0, 0, 0, 0, 0};
        for (int index = 0; index < 8; ++index) {
            EXPECT_EQ(records[index].m_nIndex, index);
            EXPECT_EQ(records[index].m_nValue, expected[index]) << "index " << index;
        }
        // The ninth record's value is 1 when a head is present on that input and 0 otherwise.
        EXPECT_NE(records[8].m_nIndex, 8) << "index 8 marks a status reply invalid";
        EXPECT_EQ(records[8].m_nValue, m_unit->Head(channel).IsPresent() ? 1 : 0);
    }
}

TEST_F(SimulatedUnitTest, SettingsCommandsChangeTheInput)
{
    using CChange = std::function<void(CInputSettings&)>;
    struct CCase {
        const char* m_szCommands;
        size_t m_nCount;
        CChange m_change;  // applied to the power-on settings
    };
    // Head 3 here has power rows 21..29. Scale 5 is held at 21 and 41 at 29, a step up from 29
    // stays 29, and a step down from 21 stays 21. Trigger levels scale 2048 per 100 %, truncated:
    // 5 % gives 102.4, stored as 102.
    const CCase cases[] = {
        {"*PW100532", 1, [](CInputSettings& s) { s.m_nWavelength = 532; }},
        {"*SC124", 1, [](CInputSettings& s) { s.m_nScale = 24; }},
        {"*SC105", 1, [](CInputSettings& s) { s.m_nScale = 21; }},  // held in the head's rows
        {"*SC141", 1, [](CInputSettings& s) { s.m_nScale = 29; }},
        {"*SC125*SU1", 2, [](CInputSettings& s) { s.m_nScale = 26; }},
        {"*SC129*SU1", 2, [](CInputSettings& s) { s.m_nScale = 29; }},
        {"*SC121*SD1", 2, [](CInputSettings& s) { s.m_nScale = 21; }},
        {"*TL105.0", 1, [](CInputSettings& s) { s.m_nTriggerLevel = 102; }},
        {"*TL150.0", 1, [](CInputSettings& s) { s.m_nTriggerLevel = 1024; }},
        {"*TL1100.0", 1, [](CInputSettings& s) { s.m_nTriggerLevel = 2048; }},
        {"*AT11*ET11*AN11", 3,
         [](CInputSettings& s) {
             s.m_bAttenuator = s.m_bExternalTrigger = s.m_bAnticipation = true;
         }},
        // Energy mode moves the scale into the head's energy rows (24 .. 29).
        {"*SC121*EM11", 2,
         [](CInputSettings& s) {
             s.m_bEnergyMode = true;
             s.m_nScale = 24;
         }},
        {"*CA1", 1, [](CInputSettings& s) { s.m_bStreaming = true; }},
        {"*PW100532*SC122*CA1*RST", 4, [](CInputSettings&) {}},
    };
    for (const CCase& c : cases) {
        Open(QuietSimConfig(3, 3005));
        // Input 1's power-on settings with the case's change applied; input 2's are kept to prove
        // they stay untouched.
        CInputSettings expected = m_unit->Settings(1);
        const CInputSettings other = m_unit->Settings(2);
        c.m_change(expected);
        Send(c.m_szCommands, c.m_nCount);
        EXPECT_EQ(m_unit->Settings(1), expected) << c.m_szCommands;
        // The untouched-input check is skipped for cases containing a reset.
        if (std::string(c.m_szCommands).find("RST") == std::string::npos) {
            EXPECT_EQ(m_unit->Settings(2), other) << c.m_szCommands;
        }
    }
}

TEST_F(SimulatedUnitTest, StreamsWellFormedPairsOfTheStartedChannels)
{
    struct CCase {
        const char* m_szStart;
        bool m_bChannel1;
        bool m_bChannel2;
    };
    for (const CCase& c :
         {CCase{"*CA1", true, false}, CCase{"*CA2", false, true}, CCase{"*CA1*CA2", true, true}}) {
        Open(QuietSimConfig(3, 3005));
        m_port->Write(c.m_szStart);
        // 1000 bytes from a fresh unit give 500 pairs, and reading starts on a pair boundary.
        const std::string stream = m_port->Read(1000);
        ASSERT_EQ(stream.size(), 1000u);
        int seen[3] = {};
        for (size_t i = 0; i + 1 < stream.size(); i += 2) {
            const auto first = static_cast<uint8_t>(stream[i]);
            const auto second = static_cast<uint8_t>(stream[i + 1]);
            // Channel 1 pairs start with top bits 01 and continue with 00. Channel 2 pairs start
            // with 11 and continue with a top bit of 1. Any other pair is counted as channel 2, so
            // its checks fail.
            if ((first & 0xC0) == 0x40) {
                EXPECT_EQ(second & 0xC0, 0x00) << "channel 1 second byte at " << i + 1;
                ++seen[1];
            } else {
                EXPECT_EQ(first & 0xC0, 0xC0) << "first byte at " << i;
                EXPECT_EQ(second & 0x80, 0x80) << "channel 2 second byte at " << i + 1;
                ++seen[2];
            }
        }
        EXPECT_EQ(seen[1] > 0, c.m_bChannel1) << c.m_szStart;
        EXPECT_EQ(seen[2] > 0, c.m_bChannel2) << c.m_szStart;
    }
}

TEST_F(SimulatedUnitTest, ScaleStepRescalesTheRawLevelOfTheSameReading)
{
    struct CCase {
        int m_nHead;
        int m_nRawBefore;
        int m_nRawAfter;
    };
    const CCase cases[] = {
        // 2.5 mW: on 10 mW 2048 x (1 + 0.25), then on 30 mW 2048 x (1 + 2.5 / 30).
        {3005, 2560, 2219},
        // 1.5 mJ pulses: on 3 mJ half of 4095, then on 10 mJ 0.15 of it.
        {3004, 2048, 614},
    };
    for (const CCase& c : cases) {
        Open(QuietSimConfig(c.m_nHead, 0));
        const int scale = m_unit->Settings(1).m_nScale;
        m_port->Write("*CA1");
        // All 20 pairs of a 40-byte read must carry the same raw level.
        for (const CDecodedPair& pair : DecodePairs(m_port->Read(40))) {
            EXPECT_EQ(pair.m_nRaw, c.m_nRawBefore) << c.m_nHead;
        }
        Send("*SU1", 1);
        EXPECT_EQ(m_unit->Settings(1).m_nScale, scale + 1);
        // Discards what was already on its way at the old scale, so the next read shows only the
        // new one.
        m_port->ReadFor(50ms);  // what was sent before the step
        for (const CDecodedPair& pair : DecodePairs(m_port->Read(40))) {
            EXPECT_EQ(pair.m_nRaw, c.m_nRawAfter) << c.m_nHead;
        }
    }
}

TEST_F(SimulatedUnitTest, CountsExactlyWhatReachedTheLine)
{
    Open(QuietSimConfig(3, 3004));
    m_port->Write("*CA1*CA2");
    std::string stream = m_port->ReadFor(300ms);
    stream += StopAndDrain();
    int received[3] = {};
    for (const CDecodedPair& pair : DecodePairs(stream)) {
        ++received[pair.m_nChannel];
    }
    // Channel 0 marks a pair that fits neither channel; none may appear.
    EXPECT_EQ(received[0], 0);
    EXPECT_GT(received[1], 0);
    EXPECT_GT(received[2], 0);
    EXPECT_EQ(static_cast<uint64_t>(received[1]), m_unit->SamplesSent(1));
    EXPECT_EQ(static_cast<uint64_t>(received[2]), m_unit->SamplesSent(2));
    // Every byte read is a stream byte, so the unit's byte count must match the bytes received
    // exactly.
    EXPECT_EQ(stream.size(), m_unit->BytesSent());
}

TEST_F(SimulatedUnitTest, FloodAlternatesTheInputsAndUnpacedKeepsSending)
{
    for (EStreamMode mode : {EStreamMode::Flood, EStreamMode::Unpaced}) {
        CSimConfig config = QuietSimConfig(3, 3004);
        config.m_eMode = mode;
        Open(config);
        m_port->Write("*CA1*CA2");
        const std::vector<CDecodedPair> pairs = DecodePairs(m_port->Read(20000));
        // 20000 bytes give 10000 pairs, and each pair must switch channel from the one before.
        ASSERT_EQ(pairs.size(), 10000u);
        for (size_t i = 1; i < pairs.size(); ++i) {
            ASSERT_NE(pairs[i].m_nChannel, 0);
            ASSERT_NE(pairs[i].m_nChannel, pairs[i - 1].m_nChannel) << "pair " << i;
        }
    }
}

TEST_F(SimulatedUnitTest, StatusAndConnectorRepliesCanBeBrokenPerInput)
{
    Open(CSimConfig{});
    struct CCase {
        const char* m_szCommand;
        std::function<void(CSimFaults&)> m_fault;
        size_t m_nFullLength;
        size_t m_nSentLength;
    };
    // A short fault sends half the reply and a missing fault sends nothing. The 300 ms read limit
    // lets an absent reply come back empty instead of blocking.
    const CCase cases[] = {
        {"*ST1", [](CSimFaults& f) { f.m_statusReply[0] = EReplyFault::Short; }, kStatusReplyLength,
         kStatusReplyLength / 2},
        {"*ST2", [](CSimFaults& f) { f.m_statusReply[1] = EReplyFault::Missing; },
         kStatusReplyLength, 0},
        {"*CM2", [](CSimFaults& f) { f.m_connectorReply[1] = EReplyFault::Short; },
         kConnectorReplyLength, kConnectorReplyLength / 2},
        {"*CM1", [](CSimFaults& f) { f.m_connectorReply[0] = EReplyFault::Missing; },
         kConnectorReplyLength, 0},
        // A fault on the other input leaves this one whole.
        {"*ST1", [](CSimFaults& f) { f.m_statusReply[1] = EReplyFault::Missing; },
         kStatusReplyLength, kStatusReplyLength},
    };
    for (const CCase& c : cases) {
        CSimFaults faults;
        c.m_fault(faults);
        m_unit->SetFaults(faults);
        m_port->Write(c.m_szCommand);
        EXPECT_EQ(m_port->Read(c.m_nFullLength, 300ms).size(), c.m_nSentLength) << c.m_szCommand;
    }
    CSimFaults index8;
    // The index-8 fault on input 2 puts index 8 into only that input's last record; input 1 keeps
    // its usual ninth index.
    index8.m_statusIndex8[1] = true;
    m_unit->SetFaults(index8);
    EXPECT_NE(Records(m_port->Ask("*ST1", kStatusReplyLength)).back().m_nIndex, 8);
    EXPECT_EQ(Records(m_port->Ask("*ST2", kStatusReplyLength)).back().m_nIndex, 8);
}

TEST_F(SimulatedUnitTest, BadPairsFitNeitherChannelAndAreNotCounted)
{
    CSimConfig config = QuietSimConfig(3, 0);
    // Every fourth pair (indexes 3, 7, 11, ...) fits no channel and is not counted. 200 pairs, for
    // example, give 150 samples.
    config.m_faults.m_nBadPairEvery = 4;
    Open(config);
    m_port->Write("*CA1");
    std::string stream = m_port->Read(400);
    stream += StopAndDrain();
    const std::vector<CDecodedPair> pairs = DecodePairs(stream);
    ASSERT_GE(pairs.size(), 200u);
    for (size_t i = 0; i < pairs.size(); ++i) {
        EXPECT_EQ(pairs[i].m_nChannel, (i + 1) % 4 == 0 ? 0 : 1) << "pair " << i;
    }
    EXPECT_EQ(m_unit->SamplesSent(1), pairs.size() - pairs.size() / 4);
}

TEST_F(SimulatedUnitTest, DroppedBytesLeaveTheirPairIncompleteAndUncounted)
{
    CSimConfig config = QuietSimConfig(3, 0);
    // Every fifth pair loses its second byte. From 100 pairs, 80 stay complete and 20 lone bytes
    // remain, 180 bytes in all, and 20 = (80 + 20) / 5.
    config.m_faults.m_nDropByteEvery = 5;
    Open(config);
    m_port->Write("*CA1");
    std::string stream = m_port->Read(400);
    stream += StopAndDrain();
    const uint64_t complete = m_unit->SamplesSent(1);
    const uint64_t lone = stream.size() - 2 * complete;  // first bytes without a partner
    EXPECT_GT(lone, 0u);
    EXPECT_EQ(lone, (complete + lone) / 5);
    // The first byte of the fifth pair is followed by the next pair's first byte.
    EXPECT_EQ(static_cast<uint8_t>(stream[9]) & 0xC0, 0x40);
}

TEST_F(SimulatedUnitTest, HangsUpAfterTheGivenNumberOfBytes)
{
    Open(QuietSimConfig(3, 3005));
    EXPECT_EQ(m_port->Ask("*VER", CSimConfig{}.m_strVersion.size()), CSimConfig{}.m_strVersion);
    const uint64_t before = m_unit->BytesSent();
    CSimFaults faults;
    // The count is odd, so the line goes down partway through a pair. BytesSent must end at
    // exactly before + 1001.
    faults.m_nHangUpAfterBytes = 1001;  // counted from now on
    m_unit->SetFaults(faults);
    m_port->Write("*CA1*CA2");
    // Reads without a size limit until the line hangs up or 5 s pass.
    const std::string stream = m_port->Read(SIZE_MAX, 5s);
    EXPECT_TRUE(m_port->IsHungUp());
    EXPECT_TRUE(WaitFor([&] { return m_unit->IsHungUp(); }));
    EXPECT_EQ(m_unit->BytesSent(), before + 1001);
    // As with a pulled cable, what was still in the terminal's buffer may be lost.
    EXPECT_GT(stream.size(), 0u);
    EXPECT_LE(stream.size(), 1001u);
}

TEST_F(SimulatedUnitTest, HangUpClosesTheLineForGood)
{
    Open(QuietSimConfig(3, 3005));
    m_port->Write("*CA1");
    EXPECT_FALSE(m_port->Read(100).empty());
    m_unit->HangUp();
    m_port->ReadFor(1s);
    EXPECT_TRUE(m_port->IsHungUp());
    // After HangUp the slave path can no longer be opened.
    EXPECT_FALSE(CSlavePort(m_unit->SlavePath()).IsOpen()) << "the device is gone";
}

TEST_F(SimulatedUnitTest, StartsAgainOnANewLineAfterAHangUp)
{
    Open(QuietSimConfig(3, 0));
    m_port->Write("*CA1");
    EXPECT_EQ(m_port->Read(100).size(), 100u);
    m_unit->HangUp();
    m_unit->Stop();
    // Start after Stop opens a new line and clears the hung-up state, while channel 1's stream
    // stays on.
    CSlavePort port(m_unit->Start());
    EXPECT_FALSE(m_unit->IsHungUp());
    // The stream is still on, paced from the new start.
    const std::string stream = port.Read(100);
    ASSERT_EQ(stream.size(), 100u);
    for (const CDecodedPair& pair : DecodePairs(stream)) {
        EXPECT_EQ(pair.m_nChannel, 1);
    }
}

TEST_F(SimulatedUnitTest, DropsOutAndComesBackPoweredOnOnANewLineBehindItsStableLink)
{
    // The link name holds the process id, so parallel test runs do not share it.
    const std::string link = testing::TempDir() + "kelvra-link-" + std::to_string(getpid());
    CSimConfig config = QuietSimConfig(3, 3005);
    config.m_strStableLink = link;
    // Unlike a hang-up, a drop-out returns after 0.2 s on a new slave path. The stable link is
    // repointed and settings are back at power-on. The byte limit applies again on each new line.
    config.m_faults.m_nDropOutAfterBytes = 1001;  // on each line
    config.m_faults.m_dDropOutSeconds = 0.2;
    Open(config);
    const std::string first = m_unit->SlavePath();
    EXPECT_EQ(std::filesystem::read_symlink(link), first);
    const int nPowerOnScale = m_unit->Settings(1).m_nScale;
    // Moving the scale off its power-on value makes the reset after the return observable.
    Send("*SU1", 1);
    ASSERT_NE(m_unit->Settings(1).m_nScale, nPowerOnScale);

    m_port->Write("*CA1*CA2");
    m_port->Read(SIZE_MAX, 5s);
    EXPECT_TRUE(m_port->IsHungUp());
    EXPECT_EQ(m_unit->DropOuts(), 1);
    EXPECT_FALSE(m_unit->IsHungUp()) << "away for a while, not for good";

    // The return happens some time after the drop-out, so the test polls for it.
    ASSERT_TRUE(WaitFor([&] { return m_unit->Returns() == 1; }));
    const std::string second = m_unit->SlavePath();
    EXPECT_NE(second, first);
    EXPECT_EQ(std::filesystem::read_symlink(link), second);
    CSlavePort port(link);
    ASSERT_TRUE(port.IsOpen());
    EXPECT_EQ(port.Ask("*VER", CSimConfig{}.m_strVersion.size()), CSimConfig{}.m_strVersion);
    // Power-on settings, nothing streaming until asked.
    EXPECT_EQ(m_unit->Settings(1).m_nScale, nPowerOnScale);
    EXPECT_FALSE(m_unit->Settings(1).m_bStreaming);
    EXPECT_TRUE(port.ReadFor(50ms).empty());

    // The new line drops out after as many bytes again.
    port.Write("*CA1");
    port.Read(SIZE_MAX, 5s);
    EXPECT_TRUE(port.IsHungUp());
    EXPECT_EQ(m_unit->DropOuts(), 2);
    m_unit->Stop();
    // Stop removes the stable link along with the line.
    EXPECT_FALSE(std::filesystem::exists(link)) << "no line, no link";
}

TEST_F(SimulatedUnitTest, AHeadPluggedInMeanwhileIsTheOneTheUnitReportsAfterwards)
{
    Open(QuietSimConfig(3, 3005));
    m_unit->PlugHead(2, CInputConfig::ForHead(3004));
    EXPECT_EQ(m_unit->Head(2).m_nType, 3004);
    // Record index 4 holds the low word of the type, which comes from bytes 8..11, so 3004 appears
    // there whole.
    EXPECT_EQ(Records(m_port->Ask("*CM2", kConnectorReplyLength)).at(4).m_nValue, 3004);
}

int OpenDescriptors()
{
    int count = 0;
    // Counts the entries of /proc/self/fd, including "." and ".." and the directory's own
    // descriptor. That fixed overhead is the same in both counts and cancels out.
    if (DIR* dir = opendir("/proc/self/fd")) {
        while (readdir(dir)) {
            ++count;
        }
        closedir(dir);
    }
    return count;
}

TEST(SimulatedUnit, StopReleasesTheThreadAndEveryDescriptor)
{
    const int before = OpenDescriptors();
    {
        CSimulatedUnit unit(QuietSimConfig(3, 3004));
        // Stop is a no-op before Start and can be repeated after it. The port then sees a hang-up,
        // and every descriptor the unit opened is closed once it is destroyed.
        unit.Stop();  // before Start: nothing to do
        CSlavePort port(unit.Start());
        port.Write("*CA1*CA2");
        EXPECT_FALSE(port.Read(100).empty());
        unit.Stop();
        unit.Stop();
        port.ReadFor(100ms);
        EXPECT_TRUE(port.IsHungUp());
    }
    EXPECT_EQ(OpenDescriptors(), before);
}

}  // namespace
