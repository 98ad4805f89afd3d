#pragma once

// The fixtures of the end-to-end tests: the program's link against the simulated unit on a
// real pseudo-terminal, with the real serial port, sequences, reader thread and channels.
// Only the user (the prompt), the Status dialog and the window hooks are stood in for, and
// the unit's fixed waits end as soon as its line has gone quiet.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "LinkTimeline.h"
#include "channel/DetectorChannel.h"
#include "channel/DeviceEvents.h"
#include "link/ChannelCommands.h"
#include "link/CloseWorker.h"
#include "link/ComAccess.h"
#include "link/LinkSequences.h"
#include "link/LinkState.h"
#include "link/ReaderThread.h"
#include "link/SerialUnitPort.h"
#include "link/UnitCommands.h"
#include "link/UnitSearch.h"
#include "sim/RawSample.h"
#include "sim/ScaleRows.h"
#include "sim/SimulatedUnit.h"
#include "support/QuietSimConfig.h"
#include "support/TestHead.h"
#include "support/WaitFor.h"

namespace endtoend {

using namespace std::chrono_literals;
using kelvra::CInputConfig;
using kelvra::CSimConfig;
using kelvra::CSimFaults;
using kelvra::CSimulatedUnit;
using kelvra::EReplyFault;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// The unit's fixed waits, shortened: the unit answers at once, so the sequence may go on as
// soon as nothing more has arrived for a moment (a whole head record takes 17 ms on the
// line, and a loaded machine, with the sanitizers or tests running side by side, may hold the
// unit's thread back for tens of milliseconds in the middle of it), and never later than the
// wait it asked for. Each pause is recorded.
class CQuietLinePause final : public CPause {
public:
    CQuietLinePause(CLinkTimeline& timeline, ComAccess& port) : m_timeline(timeline), m_port(port)
    {
    }

    void Pause(int nMilliseconds) override
    {
        m_timeline.push_back("pause " + std::to_string(nMilliseconds));
        const auto start = std::chrono::steady_clock::now();
        const auto deadline = start + std::chrono::milliseconds(nMilliseconds);
        auto quietSince = start;
        uint32_t nQueued = m_port.QueuedBytes();
        for (auto now = start; now < deadline && now - quietSince < kQuietTime;
             now = std::chrono::steady_clock::now()) {
            std::this_thread::sleep_for(1ms);
            const uint32_t nNow = m_port.QueuedBytes();
            if (nNow != nQueued) {
                nQueued = nNow;
                quietSince = std::chrono::steady_clock::now();
            }
        }
    }

private:
    static constexpr auto kQuietTime = 100ms;

    CLinkTimeline& m_timeline;
    ComAccess& m_port;
};

// What one input of the unit sends with its present settings, and what that is worth.
struct SExpectedReading {
    int nRaw;
    double dLevel;  // W or J
    double dStep;   // the worth of one raw step: the tolerance of the converted value
};

struct SReading {
    int nRaw;
    float fValue;
};

class EndToEndTest : public ::testing::Test {
protected:
    EndToEndTest()
    {
        m_channel1.SetEventSink(&m_mailbox);
        m_channel2.SetEventSink(&m_mailbox);
    }

    // A reader still running when a test fails must not keep the test from ending.
    void TearDown() override
    {
        m_state.m_bClosing = 1;
        m_reader.Join();
    }

    // Starts the unit; returns the path of its line.
    std::string StartUnit(const CSimConfig& config)
    {
        m_config = config;
        m_unit = std::make_unique<CSimulatedUnit>(config);
        return m_unit->Start();
    }

    // The sequences of the window, with the port as if named on the command line.
    CLinkSequences& Sequences(const std::string& strPort)
    {
        if (!m_sequences) {
            m_sequences = std::make_unique<CLinkSequences>(
                CLinkSequences::SLinkParts{m_unitPort, m_channel1, m_channel2, m_state}, m_prompt,
                m_pause, Hooks(), strPort);
        }
        return *m_sequences;
    }

    void ConnectToUnit(const CSimConfig& config) { Sequences(StartUnit(config)).Connect(); }

    CLinkSequences::SFrameHooks Hooks()
    {
        CLinkSequences::SFrameHooks hooks;
        hooks.runPortDialog = [] {
            ADD_FAILURE() << "the port was named: no dialog";
            return false;
        };
        hooks.runStatusAfterConnect = [](int bSynchronous) {
            return CLinkSequences::SStatusChoice{bSynchronous, true, true};
        };
        hooks.setDocumentTitle = [this](const std::string& title) {
            m_timeline.push_back("title " + title);
        };
        hooks.showWaitCursor = [](bool) {};
        // Every attempt to connect starts here.
        hooks.clearTriggerPanes = [this] {
            m_timeline.push_back("attempt");
            if (m_onAttempt) {
                m_onAttempt();
            }
        };
        hooks.startReader = [this] {
            m_timeline.push_back("start reader");
            m_reader.Start(m_context);
        };
        return hooks;
    }

    // The messages and questions the user saw.
    std::vector<std::string> Prompts() const
    {
        std::vector<std::string> prompts;
        std::copy_if(m_timeline.begin(), m_timeline.end(), std::back_inserter(prompts),
                     [](const std::string& entry) {
                         return entry.rfind("message ", 0) == 0 || entry.rfind("question ", 0) == 0;
                     });
        return prompts;
    }

    size_t TimesInTimeline(const std::string& entry) const
    {
        return static_cast<size_t>(std::count(m_timeline.begin(), m_timeline.end(), entry));
    }

    bool UnitHasReceived(size_t nCommands) const
    {
        return WaitFor([&] { return m_unit->ReceivedCommands().size() >= nCommands; });
    }

    uint32_t Count(EDeviceEvent event) const { return m_mailbox.Count(event); }
    uint32_t Samples(int nChannel) const
    {
        return Count(nChannel == 1 ? EDeviceEvent::Sample1 : EDeviceEvent::Sample2);
    }
    CDetectorChannel& Channel(int nChannel) { return nChannel == 1 ? m_channel1 : m_channel2; }

    // The last sample the reader handed to the channel.
    SReading Reading(int nChannel)
    {
        CDetectorChannel& channel = Channel(nChannel);
        std::lock_guard lock(channel.Mutex());
        return {channel.m_nRawSample, channel.m_fValue};
    }

    // Points of channel 1's recording; with an energy head's defaults every pulse is one.
    int PointsWritten()
    {
        std::lock_guard lock(m_channel1.Mutex());
        return m_channel1.m_nPointsInPeriod;
    }

    SExpectedReading ExpectedReading(int nChannel) const
    {
        const CInputConfig& input = m_config.m_inputs.at(nChannel - 1);
        const kelvra::CInputSettings settings = m_unit->Settings(nChannel);
        const double dFullScale = kelvra::CScaleRows::FullScale(settings.m_nScale);
        const bool bEnergy = input.m_head.MeasuresEnergy(settings.m_bEnergyMode);
        const double dLevel = bEnergy ? input.m_signal.m_dPulseJ : input.m_signal.m_dPowerW;
        const int nRaw = bEnergy ? kelvra::CRawSample::FromEnergy(dLevel, dFullScale)
                                 : kelvra::CRawSample::FromPower(dLevel, dFullScale);
        // Power is bipolar over 4096 steps, energy unipolar: a power step is the coarser.
        constexpr double kPowerStepsPerFullScale = 2048.0;
        return {nRaw, dLevel, dFullScale / kPowerStepsPerFullScale};
    }

    // Waits for the channel's reading to be what the unit sends, then checks its worth.
    void ExpectReadingOfUnit(int nChannel)
    {
        const SExpectedReading expected = ExpectedReading(nChannel);
        ASSERT_TRUE(WaitFor([&] { return Reading(nChannel).nRaw == expected.nRaw; }))
            << "raw " << Reading(nChannel).nRaw << ", the unit sends " << expected.nRaw;
        EXPECT_NEAR(Reading(nChannel).fValue, expected.dLevel, expected.dStep);
    }

    CLinkTimeline m_timeline;
    CSimConfig m_config;
    std::unique_ptr<CSimulatedUnit> m_unit;
    ComAccess m_port;
    CSerialUnitPort m_unitPort{m_port};
    CHistogramScrollCounter m_scroll;
    CDetectorChannel m_channel1{1, CSteadyClock::Instance(), m_scroll};
    CDetectorChannel m_channel2{2, CSteadyClock::Instance(), m_scroll};
    CDeviceEventMailbox m_mailbox;
    CLinkState m_state;
    CScriptedPrompt m_prompt{m_timeline};
    CQuietLinePause m_pause{m_timeline, m_port};
    std::function<void()> m_onAttempt;
    std::unique_ptr<CLinkSequences> m_sequences;
    const CReaderContext m_context{m_port,    m_channel1,         m_channel2,
                                   m_mailbox, m_state.m_bClosing, m_state.m_bSynchronous};
    CReaderThread m_reader;
};

// A recording file cut into its header lines and the times of its data lines.
struct SRecordingFile {
    std::string strText;
    long nHeaders = 0;  // title lines: one per header
    std::vector<double> times;

    static SRecordingFile Read(const std::string& strPath)
    {
        SRecordingFile file;
        std::ifstream stream(strPath, std::ios::binary);
        file.strText.assign(std::istreambuf_iterator<char>(stream), {});
        std::istringstream lines(file.strText);
        constexpr int kHeaderLines = 5;
        int nLine = 0;
        for (std::string line; std::getline(lines, line); ++nLine) {
            if (line.rfind("Real Time Acquisiton", 0) == 0) {
                ++file.nHeaders;
            }
            if (nLine >= kHeaderLines) {
                file.times.push_back(std::stod(line));
            }
        }
        return file;
    }

    // The longest time between two lines, and the shortest after it.
    double LongestGap() const
    {
        double dGap = 0;
        for (size_t i = 1; i < times.size(); ++i) {
            dGap = std::max(dGap, times[i] - times[i - 1]);
        }
        return dGap;
    }
};

// The unit drops out and comes back on another terminal behind the link the program opened;
// the program looks for it once a second, as the window does.
class EndToEndReconnectTest : public EndToEndTest {
protected:
    EndToEndReconnectTest()
        : m_strLink(::testing::TempDir() + "kelvra-by-id-" + std::to_string(::getpid()))
    {
    }
    ~EndToEndReconnectTest() override
    {
        for (int nChannel : {1, 2}) {
            Channel(nChannel).StopAcquisition();
            std::remove(FileName(nChannel).c_str());
        }
    }

    // Both channels record, through the stable link, until the unit drops out.
    void RecordUntilTheUnitDropsOut(const CSimConfig& config, double dAwaySeconds)
    {
        ConnectThroughTheLink(config);
        // A setting the unit forgets when it is power-cycled: the program puts it back.
        StepScaleUp(2);
        ASSERT_NO_FATAL_FAILURE(StartRecordings());
        ASSERT_NO_FATAL_FAILURE(DropOut(dAwaySeconds));
    }

    void ConnectThroughTheLink(CSimConfig config)
    {
        config.m_strStableLink = m_strLink;
        StartUnit(config);
        Sequences(m_strLink).Connect();
        m_strFirstTerminal = m_unit->SlavePath();
    }

    // As the view does it, with the stream stopped meanwhile.
    void StepScaleUp(int nChannel)
    {
        CChannelCommands commands(Channel(nChannel), m_unitPort, m_pause);
        commands.SendCommand(UnitCommands::StopStream(nChannel));
        commands.ScaleUp();
        commands.SendCommand(UnitCommands::StartStream(nChannel));
    }

    // Both channels record to their files until each has some points.
    void StartRecordings()
    {
        for (int nChannel : {1, 2}) {
            {
                std::lock_guard lock(Channel(nChannel).Mutex());
                Channel(nChannel).m_strFileName = FileName(nChannel);
            }
            ASSERT_TRUE(Channel(nChannel).StartAcquisition());
        }
        ASSERT_TRUE(WaitFor([&] { return Points(1) >= 200 && Points(2) >= 5; }));
    }

    // The unit drops out for the given time and comes back with the given faults (once is
    // enough: it comes back to stay); the program begins to look for it.
    void DropOut(double dAwaySeconds, const CSimFaults& faultsOnReturn = CSimFaults{})
    {
        CSimFaults dropOut;
        dropOut.m_nDropOutAfterBytes = 1001;
        dropOut.m_dDropOutSeconds = dAwaySeconds;
        m_unit->SetFaults(dropOut);
        ASSERT_TRUE(WaitFor([&] { return Count(EDeviceEvent::LinkLost) == 1; }));
        m_unit->SetFaults(faultsOnReturn);
        m_reader.Join();
        // As the window does when it hears of the loss.
        Search().Begin();
        for (int nChannel : {1, 2}) {
            m_pointsAtLoss[nChannel - 1] = Points(nChannel);
            m_filesAtLoss[nChannel - 1] = SRecordingFile::Read(FileName(nChannel));
        }
    }

    // The search of the window, on the sequences the test connected with.
    CUnitSearch& Search()
    {
        if (!m_pSearch) {
            m_pSearch = std::make_unique<CUnitSearch>(*m_sequences, m_state, m_prompt,
                                                      CSteadyClock::Instance());
        }
        return *m_pSearch;
    }

    // Polls the search as the window's status timer does; counts the looks from the unit's
    // return on.
    bool LookUntilReconnected()
    {
        int nLooksAtReturn = -1;
        const bool bFound = WaitFor(
            [&] {
                if (nLooksAtReturn < 0 && m_unit->Returns() > 0) {
                    nLooksAtReturn = Search().Looks();
                }
                Search().Poll();
                std::this_thread::sleep_for(100ms);
                return !Search().IsSearching();
            },
            40s);
        m_nLooksAfterReturn = Search().Looks() - nLooksAtReturn;
        return bFound;
    }

    std::string FileName(int nChannel) const
    {
        return ::testing::TempDir() + "reconnect-" + std::to_string(::getpid()) + "-ch" +
               std::to_string(nChannel) + ".txt";
    }
    int Points(int nChannel)
    {
        std::lock_guard lock(Channel(nChannel).Mutex());
        return Channel(nChannel).m_nPointsInPeriod;
    }

    const std::string m_strLink;
    std::string m_strFirstTerminal;
    std::unique_ptr<CUnitSearch> m_pSearch;
    int m_nLooksAfterReturn = 0;
    std::array<int, 2> m_pointsAtLoss{};
    std::array<SRecordingFile, 2> m_filesAtLoss;
};

}  // namespace endtoend
