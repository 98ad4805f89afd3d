// Replies that do not come, lines that go and recordings that run on while the program
// connects to the simulated unit again, end to end.
#include "EndToEndFixture.h"
#include "PseudoTerminal.h"
#include "link/HeadSettingsFit.h"
#include "link/PromptText.h"

namespace {

using namespace endtoend;

std::string Message(const std::string& text)
{
    return "message " + text;
}

// What a channel converts with is what the unit measures with.
void ExpectSameSettingsAsTheUnit(const CDetectorChannel& channel, const CSimulatedUnit& unit)
{
    const kelvra::CInputSettings settings = unit.Settings(channel.m_nChannel);
    EXPECT_EQ(channel.m_nScale, settings.m_nScale);
    EXPECT_EQ(channel.m_nWavelength, settings.m_nWavelength);
    EXPECT_EQ(channel.m_bEnergyMode, settings.m_bEnergyMode ? 1 : 0);
}

std::string RangeOf(const CDetectorChannel& channel)
{
    return CHeadSettingsFit::RangeText(channel);
}

struct SReplyFault {
    const char* pszName;
    std::function<void(CSimFaults&)> apply;  // to input 1

    friend void PrintTo(const SReplyFault& c, std::ostream* pStream) { *pStream << c.pszName; }
};

const SReplyFault kStatusFaults1[] = {
    {"Missing", [](CSimFaults& faults) { faults.m_statusReply[0] = EReplyFault::Missing; }},
    {"Short", [](CSimFaults& faults) { faults.m_statusReply[0] = EReplyFault::Short; }},
    {"Index8", [](CSimFaults& faults) { faults.m_statusIndex8[0] = true; }},
};

class EndToEndUnreadStatusTest : public EndToEndTest,
                                 public ::testing::WithParamInterface<SReplyFault> {};

// A fresh program has no settings of its own for the channel: the unit is given ones its head
// has, and measures with what the program converts with.
TEST_P(EndToEndUnreadStatusTest, TheChannelIsToldOnceAndTheUnitGetsTheProgramsSettings)
{
    CSimConfig config = QuietSimConfig(3005, 3004);
    GetParam().apply(config.m_faults);
    ConnectToUnit(config);

    EXPECT_THAT(Prompts(), ElementsAre(Message(PromptText(CLinkSequences::kChannelStatusErrorText,
                                                           1, RangeOf(m_channel1).c_str()))));
    EXPECT_EQ(TimesInTimeline("start reader"), 1u);
    for (int nChannel : {1, 2}) {
        SCOPED_TRACE("channel " + std::to_string(nChannel));
        std::string name;
        Channel(nChannel).GetDetectorName(name);
        EXPECT_EQ(name, m_unit->Head(nChannel).m_strName);
        ExpectSameSettingsAsTheUnit(Channel(nChannel), *m_unit);
        ExpectReadingOfUnit(nChannel);
    }
    EXPECT_EQ(Count(EDeviceEvent::FramingError), 0u);
}

// An energy head drops every pulse under its trigger level: the range it is given must not
// be one its pulses stay under (its highest, which a fresh program would have sent), or the
// channel, and any recording of it, stays silent.
TEST_P(EndToEndUnreadStatusTest, AnEnergyHeadIsGivenARangeItsPulsesShowOn)
{
    CSimConfig config = QuietSimConfig(3004, 3005);
    GetParam().apply(config.m_faults);
    ConnectToUnit(config);

    const kelvra::CScaleRange rows = m_unit->Head(1).m_energyRows;
    EXPECT_EQ(m_channel1.m_nScale, rows.m_nLowest);
    EXPECT_EQ(m_unit->Settings(1).m_nScale, m_channel1.m_nScale);
    EXPECT_THAT(Prompts(), ElementsAre(Message(PromptText(CLinkSequences::kChannelStatusErrorText,
                                                           1, RangeOf(m_channel1).c_str()))));
    EXPECT_TRUE(WaitFor([&] { return Samples(1) >= 100; })) << "channel 1 is silent";
}

INSTANTIATE_TEST_SUITE_P(StatusFaultsOfInput1, EndToEndUnreadStatusTest,
                         ::testing::ValuesIn(kStatusFaults1),
                         [](const auto& info) { return std::string(info.param.pszName); });

struct SLineEnd {
    const char* pszName;
    // Bytes the unit sends after its version text before its line goes.
    uint64_t nBytesAfterVersion;

    friend void PrintTo(const SLineEnd& c, std::ostream* pStream) { *pStream << c.pszName; }
};

constexpr uint64_t kStatus = CRecordReply::kStatusLength;
constexpr uint64_t kConnector = CRecordReply::kConnectorLength;
const SLineEnd kLineEnds[] = {
    {"InStatus1", kStatus / 2},
    {"InStatus2", kStatus + kStatus / 2},
    {"InHeadRecord1", 2 * kStatus + kConnector / 2},
    {"InHeadRecord2", 2 * kStatus + kConnector + kConnector / 2},
};

class EndToEndLostLineTest : public EndToEndTest, public ::testing::WithParamInterface<SLineEnd> {};

TEST_P(EndToEndLostLineTest, IsToldOnceByTheLinesNameAndNothingStarts)
{
    CSimConfig config = QuietSimConfig(3005, 3004);
    config.m_faults.m_nHangUpAfterBytes =
        config.m_strVersion.size() + GetParam().nBytesAfterVersion;
    const std::string strPath = StartUnit(config);
    m_prompt.m_answers = {false};
    Sequences(strPath).Connect();

    EXPECT_TRUE(m_unit->IsHungUp());
    EXPECT_THAT(Prompts(),
                ElementsAre(Message(PromptText(CLinkSequences::kLineLostText, strPath.c_str())),
                            "question Try to connect to " + strPath + " again?"));
    EXPECT_FALSE(m_port.IsOpen());
    EXPECT_EQ(TimesInTimeline("start reader"), 0u);
}

INSTANTIATE_TEST_SUITE_P(LineEnds, EndToEndLostLineTest, ::testing::ValuesIn(kLineEnds),
                         [](const auto& info) { return std::string(info.param.pszName); });

struct SNewConnection {
    const char* pszName;
    bool bReset;  // or closed and opened again

    friend void PrintTo(const SNewConnection& c, std::ostream* pStream) { *pStream << c.pszName; }
};

// A recording runs on while the user resets the unit, or closes the port and opens it again.
class EndToEndRecordingThroughANewConnectionTest
    : public EndToEndReconnectTest,
      public ::testing::WithParamInterface<SNewConnection> {
protected:
    void ConnectAgain()
    {
        m_prompt.m_answers = {true};
        if (GetParam().bReset) {
            m_sequences->ResetDevice();
        } else {
            m_sequences->Disconnect();
            m_reader.Join();
            m_sequences->Connect();
        }
        m_prompt.m_answers.clear();
    }
};

TEST_P(EndToEndRecordingThroughANewConnectionTest, KeepsCountingItsTimeFromItsStart)
{
    // Energy pulses on channel 1 (every one a point), power at ten points a second on 2.
    ConnectThroughTheLink(QuietSimConfig(3004, 3005));
    ASSERT_NO_FATAL_FAILURE(StartRecordings());
    const std::array<int, 2> pointsBefore = {Points(1), Points(2)};
    ConnectAgain();
    ASSERT_TRUE(m_port.IsOpen());
    ASSERT_TRUE(WaitFor(
        [&] { return Points(1) >= pointsBefore[0] + 200 && Points(2) >= pointsBefore[1] + 5; }));

    for (int nChannel : {1, 2}) {
        SCOPED_TRACE("channel " + std::to_string(nChannel));
        EXPECT_EQ(Channel(nChannel).m_bAcquiring, 1);
        Channel(nChannel).StopAcquisition();
        const SRecordingFile file = SRecordingFile::Read(FileName(nChannel));
        EXPECT_EQ(file.nHeaders, 1);
        EXPECT_TRUE(std::is_sorted(file.times.begin(), file.times.end()))
            << "the time column starts again in the middle of the file";
    }
    // No points made up for the gap: they would come as a burst of lines a moment apart right
    // after it. The power channel takes up its tenth of a second there at once. (A reader held
    // back on a loaded machine makes such bursts anywhere, so only the lines after the gap
    // are looked at.)
    const std::vector<double>& times2 = SRecordingFile::Read(FileName(2)).times;
    ASSERT_GE(times2.size(), 2u);
    size_t nAfterGap = 1;
    for (size_t i = 1; i < times2.size(); ++i) {
        if (times2[i] - times2[i - 1] > times2[nAfterGap] - times2[nAfterGap - 1]) {
            nAfterGap = i;
        }
    }
    constexpr size_t kLinesLookedAt = 5;
    int nCloseLines = 0;
    for (size_t i = nAfterGap + 1; i < std::min(times2.size(), nAfterGap + kLinesLookedAt); ++i) {
        nCloseLines += times2[i] - times2[i - 1] < 0.05 ? 1 : 0;
    }
    EXPECT_LE(nCloseLines, 1) << "points made up after the gap";
}

// The heads are identified again, which chooses their acquisition defaults: a running
// recording keeps the rate, period, duration and time stamp it began with all the same.
TEST_P(EndToEndRecordingThroughANewConnectionTest, KeepsItsRatesPeriodAndDuration)
{
    using R = CAcquisitionRecorder;
    SRecordingSettings everyPulseForAnHour;
    everyPulseForAnHour.m_nSampleRate = 100;
    everyPulseForAnHour.m_nSampleRateUnit = R::kPercentOfPulses;
    everyPulseForAnHour.m_nSamplePeriod = 1;
    everyPulseForAnHour.m_nSamplePeriodUnit = R::kHours;
    everyPulseForAnHour.m_nTotalDuration = 0;
    everyPulseForAnHour.m_nTotalDurationUnit = R::kContinuous;
    everyPulseForAnHour.m_bTimeStamp = 1;
    SRecordingSettings twentyASecond = everyPulseForAnHour;
    twentyASecond.m_nSampleRate = 20;
    twentyASecond.m_nSampleRateUnit = R::kPerSecond;
    const std::array<SRecordingSettings, 2> chosen = {everyPulseForAnHour, twentyASecond};
    ConnectThroughTheLink(QuietSimConfig(3004, 3005));
    for (int nChannel : {1, 2}) {
        Channel(nChannel).ApplyRecordingSettings(chosen[nChannel - 1]);
    }
    ASSERT_NO_FATAL_FAILURE(StartRecordings());
    ConnectAgain();
    ASSERT_TRUE(m_port.IsOpen());

    for (int nChannel : {1, 2}) {
        SCOPED_TRACE("channel " + std::to_string(nChannel));
        EXPECT_EQ(Channel(nChannel).m_bAcquiring, 1);
        EXPECT_EQ(Channel(nChannel).Settings().recording, chosen[nChannel - 1]);
    }
}

INSTANTIATE_TEST_SUITE_P(NewConnections, EndToEndRecordingThroughANewConnectionTest,
                         ::testing::Values(SNewConnection{"Reset", true},
                                           SNewConnection{"CloseAndOpen", false}),
                         [](const auto& info) { return std::string(info.param.pszName); });

// Channel 1's settings are the user's, not the unit's power-on ones; the unit is power-cycled
// and its status reply for input 1 comes back short.
TEST_F(EndToEndReconnectTest, APowerCycledUnitWhoseStatusComesBackShortGetsTheKeptSettings)
{
    ConnectThroughTheLink(QuietSimConfig(3004, 3005));
    StepScaleUp(1);
    const int nKeptScale = m_channel1.m_nScale;
    ASSERT_TRUE(WaitFor([&] { return m_unit->Settings(1).m_nScale == nKeptScale; }));
    ASSERT_NO_FATAL_FAILURE(StartRecordings());
    CSimFaults shortStatus1;
    shortStatus1.m_statusReply[0] = EReplyFault::Short;
    ASSERT_NO_FATAL_FAILURE(DropOut(1.0, shortStatus1));

    ASSERT_TRUE(LookUntilReconnected());
    EXPECT_THAT(Prompts(), ElementsAre(Message(PromptText(CLinkSequences::kChannelStatusErrorText,
                                                           1, RangeOf(m_channel1).c_str()))));
    EXPECT_EQ(m_channel1.m_nScale, nKeptScale);
    EXPECT_NE(CSimulatedUnit(QuietSimConfig(3004, 3005)).Settings(1).m_nScale, nKeptScale);
    for (int nChannel : {1, 2}) {
        SCOPED_TRACE("channel " + std::to_string(nChannel));
        ExpectSameSettingsAsTheUnit(Channel(nChannel), *m_unit);
        EXPECT_EQ(Channel(nChannel).m_bAcquiring, 1);
        ExpectReadingOfUnit(nChannel);
    }
}

const SReplyFault kConnectorFaults1[] = {
    {"Missing", [](CSimFaults& faults) { faults.m_connectorReply[0] = EReplyFault::Missing; }},
    {"Short", [](CSimFaults& faults) { faults.m_connectorReply[0] = EReplyFault::Short; }},
};

class EndToEndUnreadHeadOnReturnTest : public EndToEndReconnectTest,
                                       public ::testing::WithParamInterface<SReplyFault> {};

// As on a first connection: the channel is told of once and the unit streams; only the
// recording of the head that could not be identified ends.
TEST_P(EndToEndUnreadHeadOnReturnTest, IsToldOnceAndTheOtherChannelResumes)
{
    CSimFaults faultsOnReturn;
    GetParam().apply(faultsOnReturn);
    ConnectThroughTheLink(QuietSimConfig(3004, 3005));
    ASSERT_NO_FATAL_FAILURE(StartRecordings());
    ASSERT_NO_FATAL_FAILURE(DropOut(1.0, faultsOnReturn));

    ASSERT_TRUE(LookUntilReconnected());
    EXPECT_THAT(Prompts(),
                ElementsAre(Message(PromptText(CUnitSearch::kHeadUnreadRecordingText, 1))));
    EXPECT_EQ(m_channel1.m_bAcquiring, 0);
    EXPECT_EQ(m_channel2.m_bAcquiring, 1);
    ASSERT_TRUE(WaitFor([&] { return Points(2) >= m_pointsAtLoss[1] + 5; }));
    EXPECT_EQ(SRecordingFile::Read(FileName(1)).strText, m_filesAtLoss[0].strText);
    const uint32_t nSamples1 = Samples(1);
    EXPECT_TRUE(WaitFor([&] { return Samples(1) > nSamples1; })) << "channel 1 streams";
    ExpectReadingOfUnit(2);
}

INSTANTIATE_TEST_SUITE_P(ConnectorFaultsOfInput1, EndToEndUnreadHeadOnReturnTest,
                         ::testing::ValuesIn(kConnectorFaults1),
                         [](const auto& info) { return std::string(info.param.pszName); });

struct SLateUnit {
    const char* pszName;
    // A unit there at the start whose line goes inside the first connect sequence.
    bool bGoneDuringTheFirstConnect;

    friend void PrintTo(const SLateUnit& c, std::ostream* pStream) { *pStream << c.pszName; }
};

class EndToEndLateUnitTest : public EndToEndReconnectTest,
                             public ::testing::WithParamInterface<SLateUnit> {};

// Nobody is there to answer (a service, a run started to record): a port that cannot be opened
// yet is waited for, said once, and connected to when the unit appears behind it.
TEST_P(EndToEndLateUnitTest, AnUnattendedConnectWaitsForThePortAndConnectsWhenItAppears)
{
    CSimConfig config = QuietSimConfig(3004, 3005);
    config.m_strStableLink = m_strLink;
    if (GetParam().bGoneDuringTheFirstConnect) {
        CSimConfig goingConfig = config;
        goingConfig.m_faults.m_nHangUpAfterBytes = goingConfig.m_strVersion.size() + 40;
        StartUnit(goingConfig);
    }
    constexpr int kAttemptWithTheUnit = 4;
    int nAttempts = 0;
    m_onAttempt = [&] {
        ++nAttempts;
        // The unit whose line went is unplugged: its port and link go with it.
        if (nAttempts == 2) {
            m_unit.reset();
        }
        if (nAttempts == kAttemptWithTheUnit) {
            StartUnit(config);
        }
    };
    Sequences(m_strLink).SetUnattended(true);
    m_sequences->Connect();

    EXPECT_TRUE(m_port.IsOpen());
    EXPECT_EQ(nAttempts, kAttemptWithTheUnit);
    const std::string strWaiting = "Waiting for " + m_strLink + " to appear.";
    const std::vector<std::string> prompts = Prompts();
    const auto nWaitTold = std::count_if(prompts.begin(), prompts.end(), [&](const auto& text) {
        return text.find(strWaiting) != std::string::npos;
    });
    EXPECT_EQ(nWaitTold, 1);
    EXPECT_TRUE(WaitFor([&] { return Samples(1) >= 100 && Samples(2) >= 10; }));
}

INSTANTIATE_TEST_SUITE_P(LateUnits, EndToEndLateUnitTest,
                         ::testing::Values(SLateUnit{"NotThereAtTheStart", false},
                                           SLateUnit{"GoneDuringTheFirstConnect", true}),
                         [](const auto& info) { return std::string(info.param.pszName); });

// The adapter came back behind its stable link; the name it had before now belongs to another
// device, which must hear nothing of the unit's commands.
TEST_F(EndToEndReconnectTest, TheSearchLooksOnlyThroughTheAdaptersStableLink)
{
    CSimConfig config = QuietSimConfig(3004, 3005);
    config.m_strStableLink = m_strLink;
    Sequences(StartUnit(config)).Connect();
    ASSERT_TRUE(WaitFor([&] { return Samples(1) > 0; }));
    // As the connect finds them for a USB adapter (a pseudo-terminal has no such link).
    CPseudoTerminal otherDevice;
    m_state.m_strPortPath = otherDevice.SlavePath();
    m_state.m_strStableLink = m_strLink;
    ASSERT_NO_FATAL_FAILURE(DropOut(1.0));

    ASSERT_TRUE(LookUntilReconnected());
    EXPECT_THAT(otherDevice.Receive(1, 100ms), IsEmpty());
    EXPECT_EQ(m_state.m_strPortPath, m_strLink);
    const uint32_t nSamples = Samples(1);
    EXPECT_TRUE(WaitFor([&] { return Samples(1) > nSamples; }));
}

}  // namespace
