// Connecting, streaming, resetting and losing the simulated unit, end to end.
#include "EndToEndFixture.h"

namespace {

using namespace endtoend;

struct SHeadCase {
    const char* pszName;
    int nHead1;
    int nHead2;
    bool bEnergyMode1;  // a thermal head on input 1 switched to single-shot energy

    friend void PrintTo(const SHeadCase& c, std::ostream* pStream) { *pStream << c.pszName; }
};

// Every supported head appears on each input once, and each input is empty once.
const SHeadCase kHeadCases[] = {
    {"ThermalAndSmartPyro", 2, 3004, false}, {"HighPowerThermalAndDiode", 3, 3005, false},
    {"PyroAndThermal", 1003, 2, false},      {"DiffuserPyroAndHighPowerThermal", 1004, 3, false},
    {"SmartPyroAndPyro", 3004, 1003, false}, {"DiodeAndDiffuserPyro", 3005, 1004, false},
    {"NothingAndDiode", 0, 3005, false},     {"ThermalInEnergyModeAndNothing", 2, 0, true},
};

class EndToEndHeadTest : public EndToEndTest, public ::testing::WithParamInterface<SHeadCase> {};

TEST_P(EndToEndHeadTest, ConnectIdentifiesBothHeadsAndEverySampleArrives)
{
    const SHeadCase& c = GetParam();
    // QuietSimConfig takes the head codes for inputs 1 and 2, and 0 leaves an input empty, as the
    // Nothing cases show. The energy flag is set on the config before ConnectToUnit, so the
    // simulated unit starts with it, and the channel's copy is compared with the unit's settings
    // below.
    CSimConfig config = QuietSimConfig(c.nHead1, c.nHead2);
    config.m_inputs[0].m_bEnergyMode = c.bEnergyMode1;
    ConnectToUnit(config);
    // A clean connection neither asks the user anything nor shows any message.
    EXPECT_THAT(Prompts(), IsEmpty());
    EXPECT_EQ(m_state.m_strVersion, config.m_strVersion);
    EXPECT_EQ(m_state.m_bStatusValid, 1);

    // These are the commands every connection sends, whatever heads are plugged in. The loop adds
    // one "*CA" per present head and the stops follow it, so NothingAndDiode expects *VER *ST1
    // *ST2 *CM1 *CM2 *CA2 *CS1 *CS2.
    std::vector<std::string> expectedCommands = {"*VER", "*ST1", "*ST2", "*CM1", "*CM2"};
    for (int nChannel : {1, 2}) {
        SCOPED_TRACE("channel " + std::to_string(nChannel));
        // The unit's own head and settings are the reference that the channel's state is checked
        // against.
        const kelvra::CDetectorHead head = m_unit->Head(nChannel);
        const kelvra::CInputSettings settings = m_unit->Settings(nChannel);
        CDetectorChannel& channel = Channel(nChannel);
        EXPECT_EQ(channel.m_nWavelength, settings.m_nWavelength);
        EXPECT_EQ(channel.m_nScale, settings.m_nScale);
        EXPECT_EQ(channel.m_nTriggerLevel, settings.m_nTriggerLevel);
        // m_bEnergyMode is an int flag, so the bool of the unit is mapped to 1 or 0.
        EXPECT_EQ(channel.m_bEnergyMode, settings.m_bEnergyMode ? 1 : 0);
        EXPECT_EQ(channel.IsActive(), head.IsPresent());

        std::string name;
        std::string serial;
        channel.GetDetectorName(name);
        channel.GetSerialNumber(serial);
        // The getters must not write their out-parameter for an absent head. A sentinel that no
        // scale row takes shows whether they did.
        constexpr int kUntouched = -7;
        int nLowest = kUntouched;
        int nHighest = kUntouched;
        channel.GetMinScale(nLowest);
        channel.GetMaxScale(nHighest);
        // For an empty input, continue also skips the reading check and the "*CA" command, since
        // no stream is started there.
        if (!head.IsPresent()) {
            EXPECT_EQ(name, "N/A");
            EXPECT_EQ(serial, "N/A");
            EXPECT_EQ(nLowest, kUntouched);
            EXPECT_EQ(nHighest, kUntouched);
            continue;
        }
        EXPECT_EQ(name, head.m_strName);
        EXPECT_EQ(serial, head.m_strSerial);
        // The scale limits depend on the mode: Rows selects the range for power or for energy.
        const kelvra::CScaleRange rows = head.Rows(settings.m_bEnergyMode);
        EXPECT_EQ(nLowest, rows.m_nLowest);
        EXPECT_EQ(nHighest, rows.m_nHighest);
        ExpectReadingOfUnit(nChannel);
        expectedCommands.push_back("*CA" + std::to_string(nChannel));
    }

    // Stopped, the unit has sent its last sample: each of them reached its own channel.
    m_unitPort.WriteCommand("*CS1");
    m_unitPort.WriteCommand("*CS2");
    expectedCommands.insert(expectedCommands.end(), {"*CS1", "*CS2"});
    // Waiting for the count first keeps the exact comparison below from racing commands that are
    // still on the line.
    ASSERT_TRUE(UnitHasReceived(expectedCommands.size()));
    EXPECT_EQ(m_unit->ReceivedCommands(), expectedCommands);
    // Once both streams are stopped, each channel's count must equal what the unit sent on that
    // channel. A dropped sample, or one counted on the wrong channel, breaks the equality.
    EXPECT_TRUE(WaitFor([&] {
        return Samples(1) == m_unit->SamplesSent(1) && Samples(2) == m_unit->SamplesSent(2);
    })) << "received "
        << Samples(1) << " and " << Samples(2) << ", sent " << m_unit->SamplesSent(1) << " and "
        << m_unit->SamplesSent(2);
    // No framing errors means every byte that arrived was parsed as part of a whole sample.
    EXPECT_EQ(Count(EDeviceEvent::FramingError), 0u);
}

// Each case is named after pszName, as in
// HeadTypes/EndToEndHeadTest.ConnectIdentifiesBothHeadsAndEverySampleArrives/PyroAndThermal.
INSTANTIATE_TEST_SUITE_P(HeadTypes, EndToEndHeadTest, ::testing::ValuesIn(kHeadCases),
                         [](const auto& info) { return std::string(info.param.pszName); });

TEST_F(EndToEndTest, ScaleStepsMoveTheUnitsRangeAndTheReadingFollows)
{
    ConnectToUnit(QuietSimConfig(3005, 3004));
    struct SStep {
        int nChannel;
        int nRows;
    };
    // Each step is relative to the previous one. Starting from scale s, channel 1 goes to s+1,
    // back to s, then s-1, and channel 2 goes up and back down.
    for (const SStep step :
         {SStep{1, +1}, SStep{1, -1}, SStep{1, -1}, SStep{2, +1}, SStep{2, -1}}) {
        SCOPED_TRACE("channel " + std::to_string(step.nChannel) + ", " +
                     std::to_string(step.nRows) + " row");
        CDetectorChannel& channel = Channel(step.nChannel);
        ExpectReadingOfUnit(step.nChannel);
        // The raw value and scale before the step are kept to show later that the range really
        // changed.
        const int nRawBefore = Reading(step.nChannel).nRaw;
        const int nScaleBefore = channel.m_nScale;

        // As the view does it: the stream stops while the range changes, so that no sample
        // in flight is converted with the other range.
        CChannelCommands commands(channel, m_unitPort, m_pause);
        commands.SendCommand(UnitCommands::StopStream(step.nChannel));
        if (step.nRows > 0) {
            commands.ScaleUp();
        } else {
            commands.ScaleDown();
        }
        commands.SendCommand(UnitCommands::StartStream(step.nChannel));
        // The channel's scale moves by the row count as soon as the commands return. The unit
        // applies its change on its own side, so the unit's scale is waited for rather than read
        // at once.
        ASSERT_EQ(channel.m_nScale, nScaleBefore + step.nRows);
        ASSERT_TRUE(
            WaitFor([&] { return m_unit->Settings(step.nChannel).m_nScale == channel.m_nScale; }));
        // The same light on another range: another raw value, the same reading.
        ExpectReadingOfUnit(step.nChannel);
        EXPECT_NE(Reading(step.nChannel).nRaw, nRawBefore);
    }
}

TEST_F(EndToEndTest, ResetReconnectsAndDisconnectStopsTheStreamAndTheReader)
{
    ConnectToUnit(QuietSimConfig(3005, 3004));
    // Both channels must stream before the reset, so the later growth check compares against
    // counts that were already moving.
    ASSERT_TRUE(WaitFor([&] { return Samples(1) > 0 && Samples(2) > 0; }));

    // The reset question is answered yes, and only one answer is queued.
    m_prompt.m_answers = {true};
    const size_t nCommandsBefore = m_unit->ReceivedCommands().size();
    m_sequences->ResetDevice();
    EXPECT_THAT(Prompts(), ElementsAre(std::string("question ") + CLinkSequences::kResetQuestion));
    // The counts are taken after ResetDevice returns, so growth beyond them shows that streaming
    // resumed on the new connection.
    const uint32_t nSamples1 = Samples(1);
    const uint32_t nSamples2 = Samples(2);
    // A reset sends *RST and then the same commands as a connect with both heads present.
    const std::vector<std::string> reconnect = {"*RST", "*VER", "*ST1", "*ST2",
                                                "*CM1", "*CM2", "*CA1", "*CA2"};
    ASSERT_TRUE(UnitHasReceived(nCommandsBefore + reconnect.size()));
    const std::vector<std::string> commands = m_unit->ReceivedCommands();
    EXPECT_EQ(std::vector<std::string>(commands.begin() + nCommandsBefore, commands.end()),
              reconnect);
    // The reader is started twice, once for the first connection and once after the reset.
    EXPECT_EQ(TimesInTimeline("start reader"), 2u);
    EXPECT_TRUE(WaitFor([&] { return Samples(1) > nSamples1 && Samples(2) > nSamples2; }));

    m_sequences->Disconnect();
    // Join waits for the reader thread, so a reader that Disconnect failed to end would hang the
    // test here.
    m_reader.Join();
    EXPECT_FALSE(m_port.IsOpen());
    EXPECT_EQ(m_timeline.back(), std::string("title ") + CLinkSequences::kNoPortTitle);
    // After the reconnect sequence exactly two more commands arrive: the stops for both channels.
    ASSERT_TRUE(UnitHasReceived(nCommandsBefore + reconnect.size() + 2));
    const std::vector<std::string> last = m_unit->ReceivedCommands();
    EXPECT_THAT(std::vector<std::string>(last.end() - 2, last.end()), ElementsAre("*CS1", "*CS2"));
    EXPECT_FALSE(m_unit->Settings(1).m_bStreaming);
    EXPECT_FALSE(m_unit->Settings(2).m_bStreaming);
    // A disconnect the user asked for is not counted as a lost link.
    EXPECT_EQ(Count(EDeviceEvent::LinkLost), 0u);
}

TEST_F(EndToEndTest, UnitHangingUpMidStreamEndsTheReaderAndKeepsTheRecording)
{
    // Channel 1 is an energy head: every pulse is a point of its recording.
    ConnectToUnit(QuietSimConfig(3004, 3005));
    // Other builds may run this test at the same time.
    const std::string strFile =
        ::testing::TempDir() + "EndToEndHangUp-" + std::to_string(::getpid()) + ".txt";
    {
        // The file name is set under the channel's mutex, which guards the channel fields the
        // acquisition reads.
        std::lock_guard lock(m_channel1.Mutex());
        m_channel1.m_strFileName = strFile;
    }
    ASSERT_TRUE(m_channel1.StartAcquisition());
    constexpr int kPointsBeforeHangUp = 200;
    ASSERT_TRUE(WaitFor([&] { return PointsWritten() >= kPointsBeforeHangUp; }));

    // An odd count: the line goes in the middle of a sample.
    CSimFaults hangUp;
    hangUp.m_nHangUpAfterBytes = 1001;
    // The fault is set on the running unit, so it strikes mid-stream. Join returns once the reader
    // has ended because of it.
    m_unit->SetFaults(hangUp);
    m_reader.Join();

    EXPECT_TRUE(m_unit->IsHungUp());
    EXPECT_FALSE(m_port.IsOpen());
    // The link is lost exactly once, and the cut-off sample is not reported as a framing error.
    EXPECT_EQ(Count(EDeviceEvent::LinkLost), 1u);
    EXPECT_EQ(Count(EDeviceEvent::FramingError), 0u);
    // The count may fall short, because the last sample was cut in two by the hang-up.
    EXPECT_LE(Samples(1), m_unit->SamplesSent(1));
    EXPECT_EQ(m_channel1.m_bAcquiring, 1) << "losing the unit is not the end of a recording";
    // The count is taken before StopAcquisition so that the file is checked against the same
    // number. With 230 points, the file would hold 235 newlines.
    const int nPointsWritten = PointsWritten();
    m_channel1.StopAcquisition();

    std::ifstream file(strFile, std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(file)),
                              std::istreambuf_iterator<char>());
    constexpr long kHeaderLines = 5;
    // More than 200 points shows the recording kept writing between the wait and the hang-up.
    EXPECT_GT(nPointsWritten, kPointsBeforeHangUp);
    EXPECT_EQ(std::count(content.begin(), content.end(), '\n') - kHeaderLines, nPointsWritten);
    std::remove(strFile.c_str());

    // Nothing of the lost connection stands in the way of the next one: a unit on another
    // line connects and streams, and nobody is asked or told anything more.
    m_sequences.reset();
    // Samples(1) is not cleared between connections, so growth is measured from the count left by
    // the lost one.
    const uint32_t nSamplesBefore = Samples(1);
    ConnectToUnit(QuietSimConfig(3004, 3005));
    EXPECT_TRUE(m_port.IsOpen());
    EXPECT_TRUE(WaitFor([&] { return Samples(1) > nSamplesBefore && Samples(2) > 0; }));
    EXPECT_THAT(Prompts(), IsEmpty());
    // The count stays 1: the new connection adds no lost link.
    EXPECT_EQ(Count(EDeviceEvent::LinkLost), 1u);
}

TEST_F(EndToEndTest, RecordingToAFullDiskStopsAndIsToldOnceWhileTheStreamGoesOn)
{
    ConnectToUnit(QuietSimConfig(3004, 3005));
    {
        std::lock_guard lock(m_channel1.Mutex());
        // Every write to /dev/full fails for lack of space, so the recording fails on its first
        // write.
        m_channel1.m_strFileName = "/dev/full";
    }
    ASSERT_TRUE(m_channel1.StartAcquisition());
    // The acquiring flag is read under the channel's mutex while the recording thread clears it.
    ASSERT_TRUE(WaitFor([&] {
        std::lock_guard lock(m_channel1.Mutex());
        return m_channel1.m_bAcquiring == 0;
    }));
    const uint32_t nSamples = Samples(1);
    // More than 100 further samples show the stream went on after the recording stopped.
    EXPECT_TRUE(WaitFor([&] { return Samples(1) > nSamples + 100; }));
    m_channel1.StopAcquisition();
    // The failure is reported once, even though many samples follow it.
    EXPECT_EQ(Count(EDeviceEvent::RecordingFailed1), 1u);
    EXPECT_EQ(Count(EDeviceEvent::LinkLost), 0u);
}

// Closing the window while connected: the close worker stops the streams and closes the port
// from its own thread while the reader is reading.
TEST_F(EndToEndTest, CloseWorkerLetsTheUnitGoWhileTheReaderReads)
{
    ConnectToUnit(QuietSimConfig(3004, 3005));
    ASSERT_TRUE(WaitFor([&] { return Samples(1) > 0 && Samples(2) > 0; }));
    // The worker gets its own timeline, so its pauses are checked apart from the fixture's
    // m_timeline.
    CLinkTimeline workerTimeline;
    CRecordingPause instantPause(workerTimeline);
    CCloseWorker worker(m_unitPort, instantPause);
    worker.Start(m_state.m_bClosing);
    // The worker must finish before the reader is joined. The worker is what closes the port the
    // reader is reading.
    ASSERT_TRUE(worker.WaitForCompletion());
    m_reader.Join();

    EXPECT_FALSE(m_port.IsOpen());
    // The worker records two pauses of 500 in its own timeline.
    EXPECT_EQ(workerTimeline, (CLinkTimeline{"pause 500", "pause 500"}));
    ASSERT_TRUE(WaitFor([&] { return !m_unit->Settings(2).m_bStreaming; }));
    EXPECT_FALSE(m_unit->Settings(1).m_bStreaming);
    EXPECT_EQ(Count(EDeviceEvent::LinkLost), 0u);
}

// One way the status reply of channel 2 can fail. Index [1] in the fault arrays is channel 2.
struct SStatusFault {
    const char* pszName;
    std::function<void(CSimFaults&)> apply;  // to channel 2, whose status reply decides

    friend void PrintTo(const SStatusFault& c, std::ostream* pStream) { *pStream << c.pszName; }
};

const SStatusFault kStatusFaults[] = {
    {"Index8", [](CSimFaults& faults) { faults.m_statusIndex8[1] = true; }},
    {"Short", [](CSimFaults& faults) { faults.m_statusReply[1] = EReplyFault::Short; }},
    {"Missing", [](CSimFaults& faults) { faults.m_statusReply[1] = EReplyFault::Missing; }},
};

class EndToEndStatusFailureTest : public EndToEndTest,
                                  public ::testing::WithParamInterface<SStatusFault> {};

TEST_P(EndToEndStatusFailureTest, IsReportedTheUnitLetGoAndTheNextAttemptConnects)
{
    CSimConfig config = QuietSimConfig(3005, 3004);
    // The fault is put into the config before StartUnit, so it is present from the unit's first
    // reply.
    GetParam().apply(config.m_faults);
    const std::string strPath = StartUnit(config);
    int nAttempts = 0;
    // The unit recovers while the user is asked whether to try again.
    m_onAttempt = [&] {
        if (++nAttempts == 2) {
            m_unit->SetFaults(CSimFaults{});
        }
    };
    // One yes answer is queued for the retry question.
    m_prompt.m_answers = {true};
    Sequences(strPath).Connect();

    EXPECT_EQ(nAttempts, 2);
    EXPECT_THAT(Prompts(), ElementsAre(std::string("message ") + CLinkSequences::kStatusErrorText,
                                       StartsWith("question ")));
    // The first attempt stops after the failed status reads and sends *CS1 *CS2 to let the unit
    // go, without any *CM. The second attempt is a full connect.
    const std::vector<std::string> expected = {"*VER", "*ST1", "*ST2", "*CS1", "*CS2", "*VER",
                                               "*ST1", "*ST2", "*CM1", "*CM2", "*CA1", "*CA2"};
    ASSERT_TRUE(UnitHasReceived(expected.size()));
    EXPECT_EQ(m_unit->ReceivedCommands(), expected);
    EXPECT_TRUE(m_port.IsOpen());
    // Only the successful attempt starts the reader.
    EXPECT_EQ(TimesInTimeline("start reader"), 1u);
    ExpectReadingOfUnit(1);
    ExpectReadingOfUnit(2);
}

INSTANTIATE_TEST_SUITE_P(StatusFaults, EndToEndStatusFailureTest,
                         ::testing::ValuesIn(kStatusFaults),
                         [](const auto& info) { return std::string(info.param.pszName); });

TEST_F(EndToEndTest, ShortHeadRecordIsReportedAndTheConnectionGoesOn)
{
    // Channel 2 still holds the record of the head it had at an earlier connection.
    CTestHead(1003).ScaleRows(14, 26).PlugInto(m_channel2);
    const auto previousRecord = m_channel2.m_connector;
    CSimConfig config = QuietSimConfig(3005, 3004);
    // Index [1] makes channel 2's connector reply come back short.
    config.m_faults.m_connectorReply[1] = EReplyFault::Short;
    ConnectToUnit(config);

    EXPECT_THAT(Prompts(),
                ElementsAre(std::string("message ") + CLinkSequences::kConnectorErrorText));
    EXPECT_EQ(m_channel2.m_connector, previousRecord);
    std::string name;
    m_channel1.GetDetectorName(name);
    EXPECT_EQ(name, m_unit->Head(1).m_strName);
    EXPECT_EQ(TimesInTimeline("start reader"), 1u);
    // Both channels are in use, so both streams are started.
    ASSERT_TRUE(UnitHasReceived(7));
    EXPECT_THAT(m_unit->ReceivedCommands(),
                ElementsAre("*VER", "*ST1", "*ST2", "*CM1", "*CM2", "*CA1", "*CA2"));
    // What did arrive of the short record is not taken for samples.
    ASSERT_TRUE(WaitFor([&] { return m_unit->SamplesSent(1) > 0; }));
    m_unitPort.WriteCommand("*CS1");
    m_unitPort.WriteCommand("*CS2");
    EXPECT_TRUE(WaitFor([&] {
        return Samples(1) == m_unit->SamplesSent(1) && Samples(2) == m_unit->SamplesSent(2);
    }));
    EXPECT_EQ(Count(EDeviceEvent::FramingError), 0u);
}

TEST_F(EndToEndTest, PortThatDoesNotExistIsReportedAndLeftClosed)
{
    const std::string strPort = "/dev/zentrix-no-such-port";
    Sequences(strPort).Connect();

    EXPECT_THAT(
        Prompts(),
        ElementsAre(StartsWith("message Open(): cannot open /dev/zentrix-no-such-port\r\n: (2) ")));
    EXPECT_FALSE(m_port.IsOpen());
    // The title shows the port path once, and the reader is never started.
    EXPECT_EQ(TimesInTimeline("title " + strPort), 1u);
    EXPECT_EQ(TimesInTimeline("start reader"), 0u);
}

TEST_F(EndToEndReconnectTest, BothRecordingsGoOnInTheirFilesAcrossADropOut)
{
    // Energy pulses on channel 1 (every one a point), power at ten points a second on 2.
    RecordUntilTheUnitDropsOut(QuietSimConfig(3004, 3005), 3.0);
    // Channel 2's scale is remembered so the reconnect can be shown to send it again.
    const int nScale2 = m_channel2.m_nScale;
    const auto wentAway = std::chrono::steady_clock::now();
    const size_t nCommandsBefore = m_unit->ReceivedCommands().size();

    ASSERT_TRUE(LookUntilReconnected());
    const auto back = std::chrono::steady_clock::now();
    EXPECT_EQ(m_nLooksAfterReturn, 1) << "found at the first look after its return";
    // Only a look that found the unit counts as a reconnection, however many went before.
    EXPECT_GE(Search().Looks(), 2);
    EXPECT_EQ(Search().Reconnections(), 1);
    ::testing::Test::RecordProperty(
        "away_to_streaming_ms",
        static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(back - wentAway).count()));
    EXPECT_THAT(Prompts(), IsEmpty());
    EXPECT_EQ(m_channel1.m_bAcquiring, 1);
    EXPECT_EQ(m_channel2.m_bAcquiring, 1);
    EXPECT_NE(m_unit->SlavePath(), m_strFirstTerminal);
    const std::vector<std::string> commands = m_unit->ReceivedCommands();
    const std::vector<std::string> reconnect(commands.begin() + nCommandsBefore, commands.end());
    // IsSupersetOf ignores order and allows extra commands. It only requires each of these,
    // including the scale of channel 2, to have been sent.
    EXPECT_THAT(reconnect, ::testing::IsSupersetOf(std::vector<std::string>{
                               "*VER", "*ST1", "*ST2", "*CM1", "*CM2",
                               UnitCommands::Scale(2, nScale2), "*CA1", "*CA2"}));
    // A fresh unit with the same config has another scale on channel 2. So the equality below
    // shows the scale was sent, not left at its default.
    EXPECT_NE(CSimulatedUnit(QuietSimConfig(3004, 3005)).Settings(2).m_nScale, nScale2);
    EXPECT_EQ(m_unit->Settings(2).m_nScale, nScale2);

    ASSERT_TRUE(WaitFor([&] {
        // At least 200 new points on channel 1 and 5 on channel 2 must arrive after the loss
        // before the files are compared.
        return Points(1) >= m_pointsAtLoss[0] + 200 && Points(2) >= m_pointsAtLoss[1] + 5;
    }));
    for (int nChannel : {1, 2}) {
        SCOPED_TRACE("channel " + std::to_string(nChannel));
        Channel(nChannel).StopAcquisition();
        const SRecordingFile before = m_filesAtLoss[nChannel - 1];
        const SRecordingFile after = SRecordingFile::Read(FileName(nChannel));
        // Every point counted at the loss was already on disk.
        EXPECT_EQ(static_cast<int>(before.times.size()), m_pointsAtLoss[nChannel - 1])
            << "every point of the loss is on disk";
        // The old content must be an unchanged prefix of the new file, so the file was only
        // appended to.
        EXPECT_EQ(after.strText.substr(0, before.strText.size()), before.strText);
        EXPECT_EQ(after.nHeaders, 1);
        EXPECT_TRUE(std::is_sorted(after.times.begin(), after.times.end()));
        EXPECT_GE(after.LongestGap(), 3.0);
    }
    // No points made up for the gap: the power channel keeps its tenth of a second.
    const std::vector<double>& times2 = SRecordingFile::Read(FileName(2)).times;
    const size_t nFirstAfter = m_filesAtLoss[1].times.size();
    // Starting at nFirstAfter + 1 skips the pair across the gap and compares only points after the
    // return. A limit of 0.05 is half the tenth of a second, so any invented point would fall
    // below it.
    for (size_t i = nFirstAfter + 1; i < times2.size(); ++i) {
        EXPECT_GT(times2[i] - times2[i - 1], 0.05) << "line " << i;
    }
}

TEST_F(EndToEndReconnectTest, AnotherHeadMeanwhileEndsOnlyThatChannelsRecording)
{
    RecordUntilTheUnitDropsOut(QuietSimConfig(3004, 3005), 1.0);
    // The new head goes into input 1 while the unit is away. Returns() still being 0 shows the
    // unit had not come back yet.
    m_unit->PlugHead(1, QuietSimConfig(1004, 0).m_inputs[0]);
    ASSERT_EQ(m_unit->Returns(), 0) << "plugged in while the unit was away";

    ASSERT_TRUE(LookUntilReconnected());
    // kOtherHeadText is a printf format taking the channel number, filled into the buffer for
    // comparison.
    char text[512];
    std::snprintf(text, sizeof text, CUnitSearch::kOtherHeadText, 1);
    EXPECT_THAT(Prompts(), ElementsAre(std::string("message ") + text));
    EXPECT_EQ(m_channel1.m_bAcquiring, 0);
    EXPECT_EQ(m_channel2.m_bAcquiring, 1);
    // Channel 1 takes the new head's type, even though its recording ended.
    EXPECT_EQ(m_channel1.DetectorType(), 1004);
    ASSERT_TRUE(WaitFor([&] { return Points(2) >= m_pointsAtLoss[1] + 5; }));
    // Channel 1's file holds exactly what it held at the loss.
    EXPECT_EQ(SRecordingFile::Read(FileName(1)).strText, m_filesAtLoss[0].strText);
    // Channel 1 still streams and converts samples, even without a recording.
    ASSERT_TRUE(WaitFor([&] {
        std::lock_guard lock(m_channel1.Mutex());
        return Samples(1) > 0 && m_channel1.m_nRawSample > 0;
    }));
}

TEST_F(EndToEndReconnectTest, AUnitThatKeptItsPowerStreamsAgainWithoutItsSettingsResent)
{
    CSimConfig config = QuietSimConfig(3005, 3004);
    // With a stable link the unit comes back on the same path, m_strLink, which the search can
    // find.
    config.m_strStableLink = m_strLink;
    StartUnit(config);
    Sequences(m_strLink).Connect();
    ASSERT_TRUE(WaitFor([&] { return Samples(1) > 0 && Samples(2) > 0; }));
    ASSERT_EQ(m_channel1.m_nScale, m_unit->Settings(1).m_nScale) << "both statuses were read";
    ASSERT_EQ(m_channel2.m_nScale, m_unit->Settings(2).m_nScale) << "both statuses were read";

    // The cable is pulled and plugged in again: the unit goes on streaming on its new line.
    m_unit->HangUp();
    ASSERT_TRUE(WaitFor([&] { return Count(EDeviceEvent::LinkLost) == 1; }));
    m_reader.Join();
    Search().Begin();
    m_unit->Stop();
    m_unit->Start();
    // The unit still has streaming set after the restart, as one that kept its power would.
    ASSERT_TRUE(m_unit->Settings(1).m_bStreaming);
    const size_t nCommandsBefore = m_unit->ReceivedCommands().size();

    ASSERT_TRUE(LookUntilReconnected());
    EXPECT_EQ(Search().Looks(), 1);
    // Nine commands are expected: the stops, then a connect with no scale command, since the
    // unit's settings were kept.
    ASSERT_TRUE(UnitHasReceived(nCommandsBefore + 9));
    const std::vector<std::string> commands = m_unit->ReceivedCommands();
    EXPECT_THAT(
        std::vector<std::string>(commands.begin() + nCommandsBefore, commands.end()),
        ElementsAre("*CS1", "*CS2", "*VER", "*ST1", "*ST2", "*CM1", "*CM2", "*CA1", "*CA2"));
    EXPECT_EQ(m_state.m_strVersion, config.m_strVersion);
    const uint32_t nSamples = Samples(1);
    EXPECT_TRUE(WaitFor([&] { return Samples(1) > nSamples; }));
    EXPECT_EQ(Count(EDeviceEvent::FramingError), 0u);
}

}  // namespace
