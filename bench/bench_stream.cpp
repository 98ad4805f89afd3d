// The sample stream end to end: the simulated unit on a pseudo-terminal, the program's serial
// port, its connect sequence, its reader thread and two real channels (a thermal head on
// power, a pyroelectric head on energy), samples of both interleaved.
//
// 1. The link's full rate, 921600 baud = 46,080 samples/s over both channels, for
//    --seconds (60): every sample sent must be accepted by its channel, with no framing
//    error; prints the CPU time of the reader thread (target: under 5 % of one core).
// 2. Unpaced: the unit writes as fast as the line takes it. A pseudo-terminal holds the
//    writer back instead of dropping bytes, so the rate reached is the highest one the
//    reader sustains without loss (target: at least 20 x the link's rate), for
//    --unpaced-seconds (10). The unit's own CPU time is printed too: when it is near a
//    whole core, the unit and not the reader set the limit.
//
// CPU times are each thread's own run time from /proc/self/task/<tid>/schedstat; the reader's
// thread is the one that appears when the connect sequence starts it.
#include <dirent.h>
#include <sys/types.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <set>
#include <string>
#include <thread>

#include "channel/DetectorChannel.h"
#include "channel/DeviceEvents.h"
#include "link/ComAccess.h"
#include "link/LinkSequences.h"
#include "link/LinkState.h"
#include "link/ReaderThread.h"
#include "link/SerialUnitPort.h"
#include "link/UnitCommands.h"
#include "sim/LinkPacer.h"
#include "sim/SimulatedUnit.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Two bytes per sample.
constexpr double kLinkSamplesPerSecond = kelvra::CLinkPacer::kLinkBytesPerSecond / 2.0;
constexpr double kReaderCpuTarget = 0.05;
constexpr double kUnpacedTarget = 20.0;
// How long the unit may still be sending after being told to stop.
constexpr auto kDrainLimit = 10s;

struct SOptions {
    double dSeconds = 60.0;
    double dUnpacedSeconds = 10.0;
};

bool ParseOptions(int argc, char** argv, SOptions& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto value = [&](const char* pszName) {
            return arg.rfind(pszName, 0) == 0 ? std::atof(arg.c_str() + std::strlen(pszName))
                                              : -1.0;
        };
        if (const double d = value("--seconds="); d > 0) {
            options.dSeconds = d;
        } else if (const double u = value("--unpaced-seconds="); u > 0) {
            options.dUnpacedSeconds = u;
        } else {
            std::cerr << "usage: bench_stream [--seconds=60] [--unpaced-seconds=10]\n";
            return false;
        }
    }
    return true;
}

std::set<pid_t> ThreadIds()
{
    std::set<pid_t> ids;
    if (DIR* pDir = ::opendir("/proc/self/task")) {
        while (const dirent* pEntry = ::readdir(pDir)) {
            if (pEntry->d_name[0] != '.') {
                ids.insert(static_cast<pid_t>(std::atoi(pEntry->d_name)));
            }
        }
        ::closedir(pDir);
    }
    return ids;
}

// Runs start() and returns the id of the one thread it started.
pid_t ThreadStartedBy(const std::function<void()>& start)
{
    const std::set<pid_t> before = ThreadIds();
    start();
    for (pid_t id : ThreadIds()) {
        if (before.count(id) == 0) {
            return id;
        }
    }
    return 0;
}

double ThreadCpuSeconds(pid_t id)
{
    std::ifstream stat("/proc/self/task/" + std::to_string(id) + "/schedstat");
    unsigned long long nRunNs = 0;
    stat >> nRunNs;
    return static_cast<double>(nRunNs) * 1e-9;
}

// Messages go to the console; the benchmark never retries a failed connection.
class CConsolePrompt final : public CPrompt {
public:
    void Message(const std::string& text) override { std::cerr << text << '\n'; }
    bool Question(const std::string& text) override
    {
        std::cerr << text << " -> No\n";
        return false;
    }
};

// The unit answers at once; a head record takes 17 ms on the line, so a tenth of a second is
// plenty for any reply.
class CShortPause final : public CPause {
public:
    void Pause(int nMilliseconds) override
    {
        std::this_thread::sleep_for(std::min(std::chrono::milliseconds(nMilliseconds), 100ms));
    }
};

struct SCounts {
    uint64_t nSent[2];
    uint64_t nReceived[2];
    uint64_t nFramingErrors;
    double dReaderCpu;
    double dUnitCpu;
    Clock::time_point at;
};

// The program's side of the link and the unit, connected, with the streams stopped.
class CStreamRig {
public:
    CStreamRig() : m_unit(UnitConfig())
    {
        m_channel1.SetEventSink(&m_mailbox);
        m_channel2.SetEventSink(&m_mailbox);
    }
    ~CStreamRig()
    {
        m_state.m_bClosing = 1;
        m_reader.Join();
    }

    bool Connect()
    {
        std::string strPath;
        m_unitThread = ThreadStartedBy([&] { strPath = m_unit.Start(); });
        CLinkSequences sequences({m_unitPort, m_channel1, m_channel2, m_state}, m_prompt, m_pause,
                                 Hooks(), strPath);
        sequences.Connect();
        return m_port.IsOpen() && m_readerThread != 0 && m_channel1.IsActive() &&
               m_channel2.IsActive();
    }

    void SetMode(kelvra::EStreamMode mode) { m_unit.SetStreamMode(mode); }
    void StartStreams() { SendToBoth(UnitCommands::StartStream); }

    // Stops both streams and waits until the reader has taken the last sample sent.
    bool StopAndDrain()
    {
        SendToBoth(UnitCommands::StopStream);
        const auto deadline = Clock::now() + kDrainLimit;
        SCounts last = Now();
        for (;;) {
            std::this_thread::sleep_for(50ms);
            const SCounts now = Now();
            const bool bStill = now.nSent[0] == last.nSent[0] && now.nSent[1] == last.nSent[1];
            if (bStill && now.nReceived[0] == now.nSent[0] && now.nReceived[1] == now.nSent[1]) {
                return true;
            }
            if (Clock::now() > deadline) {
                return false;
            }
            last = now;
        }
    }

    SCounts Now() const
    {
        return {{m_unit.SamplesSent(1), m_unit.SamplesSent(2)},
                {m_mailbox.Count(EDeviceEvent::Sample1), m_mailbox.Count(EDeviceEvent::Sample2)},
                m_mailbox.Count(EDeviceEvent::FramingError),
                ThreadCpuSeconds(m_readerThread),
                ThreadCpuSeconds(m_unitThread),
                Clock::now()};
    }

private:
    static kelvra::CSimConfig UnitConfig()
    {
        kelvra::CSimConfig config;
        config.m_inputs = {kelvra::CInputConfig::ForHead(3), kelvra::CInputConfig::ForHead(3004)};
        config.m_eMode = kelvra::EStreamMode::Flood;
        return config;
    }

    void SendToBoth(std::string (*command)(int))
    {
        m_unitPort.WriteCommand(command(1));
        m_unitPort.WriteCommand(command(2));
    }

    CLinkSequences::SFrameHooks Hooks()
    {
        CLinkSequences::SFrameHooks hooks;
        hooks.runPortDialog = [] { return false; };
        // Both channels unchecked: each phase starts the streams itself, from an idle line.
        hooks.runStatusAfterConnect = [](int bSynchronous) {
            return CLinkSequences::SStatusChoice{bSynchronous, false, false};
        };
        hooks.setDocumentTitle = [](const std::string&) {};
        hooks.showWaitCursor = [](bool) {};
        hooks.clearTriggerPanes = [] {};
        hooks.startReader = [this] {
            m_readerThread = ThreadStartedBy([this] { m_reader.Start(m_context); });
        };
        return hooks;
    }

    kelvra::CSimulatedUnit m_unit;
    ComAccess m_port;
    CSerialUnitPort m_unitPort{m_port};
    CHistogramScrollCounter m_scroll;
    CDetectorChannel m_channel1{1, CSteadyClock::Instance(), m_scroll};
    CDetectorChannel m_channel2{2, CSteadyClock::Instance(), m_scroll};
    CDeviceEventMailbox m_mailbox;
    CLinkState m_state;
    CConsolePrompt m_prompt;
    CShortPause m_pause;
    const CReaderContext m_context{m_port,    m_channel1,         m_channel2,
                                   m_mailbox, m_state.m_bClosing, m_state.m_bSynchronous};
    pid_t m_unitThread = 0;
    pid_t m_readerThread = 0;
    CReaderThread m_reader;
};

struct SPhase {
    double dSamplesPerSecond;
    double dReaderShare;  // of one core
    bool bLossless;
};

double Seconds(const SCounts& from, const SCounts& to)
{
    return std::chrono::duration<double>(to.at - from.at).count();
}

double Share(double dCpuFrom, double dCpuTo, double dSeconds)
{
    return (dCpuTo - dCpuFrom) / dSeconds;
}

// Rates and CPU shares over the streaming time (start to stop); losses over everything sent
// (start to drained).
SPhase Report(const char* pszTitle, const SCounts& start, const SCounts& stop,
              const SCounts& drained, bool bDrained)
{
    const double dSeconds = Seconds(start, stop);
    std::printf("%s\n  streaming time      %.1f s\n", pszTitle, dSeconds);
    bool bLossless = bDrained;
    uint64_t nReceived = 0;
    for (int i = 0; i < 2; ++i) {
        const uint64_t nSent = drained.nSent[i] - start.nSent[i];
        const uint64_t nTaken = drained.nReceived[i] - start.nReceived[i];
        std::printf("  channel %d           sent %llu, received %llu, lost %lld\n", i + 1,
                    static_cast<unsigned long long>(nSent), static_cast<unsigned long long>(nTaken),
                    static_cast<long long>(nSent) - static_cast<long long>(nTaken));
        bLossless = bLossless && nSent == nTaken;
        nReceived += stop.nReceived[i] - start.nReceived[i];
    }
    const uint64_t nFramingErrors = drained.nFramingErrors - start.nFramingErrors;
    bLossless = bLossless && nFramingErrors == 0;
    const SPhase phase{static_cast<double>(nReceived) / dSeconds,
                       Share(start.dReaderCpu, stop.dReaderCpu, dSeconds), bLossless};
    std::printf("  framing errors      %llu\n", static_cast<unsigned long long>(nFramingErrors));
    std::printf("  samples/s received  %.0f = %.2f x the link's %.0f\n", phase.dSamplesPerSecond,
                phase.dSamplesPerSecond / kLinkSamplesPerSecond, kLinkSamplesPerSecond);
    std::printf("  reader thread CPU   %.3f s = %.2f %% of one core\n",
                stop.dReaderCpu - start.dReaderCpu, 100.0 * phase.dReaderShare);
    std::printf("  unit thread CPU     %.3f s = %.2f %% of one core\n",
                stop.dUnitCpu - start.dUnitCpu,
                100.0 * Share(start.dUnitCpu, stop.dUnitCpu, dSeconds));
    return phase;
}

// Streams for the given time, stops, waits for the last sample and reports.
SPhase RunPhase(CStreamRig& rig, const char* pszTitle, double dSeconds)
{
    const SCounts start = rig.Now();
    rig.StartStreams();
    std::this_thread::sleep_for(std::chrono::duration<double>(dSeconds));
    const SCounts stop = rig.Now();
    const bool bDrained = rig.StopAndDrain();
    return Report(pszTitle, start, stop, rig.Now(), bDrained);
}

const char* Verdict(bool bMet)
{
    return bMet ? "met" : "NOT MET";
}

}  // namespace

int main(int argc, char** argv)
{
    SOptions options;
    if (!ParseOptions(argc, argv, options)) {
        return 2;
    }
    CStreamRig rig;
    if (!rig.Connect()) {
        std::cerr << "could not connect to the simulated unit\n";
        return 1;
    }

    const SPhase full = RunPhase(rig, "Full link rate", options.dSeconds);
    const bool bFullMet = full.bLossless && full.dReaderShare < kReaderCpuTarget;
    std::printf("  target              lossless, reader under %.0f %% of a core: %s\n\n",
                100.0 * kReaderCpuTarget, Verdict(bFullMet));

    rig.SetMode(kelvra::EStreamMode::Unpaced);
    const SPhase unpaced = RunPhase(rig, "Unpaced", options.dUnpacedSeconds);
    const bool bUnpacedMet =
        unpaced.bLossless && unpaced.dSamplesPerSecond >= kUnpacedTarget * kLinkSamplesPerSecond;
    std::printf("  target              lossless, at least %.0f x the link: %s\n", kUnpacedTarget,
                Verdict(bUnpacedMet));
    return full.bLossless && unpaced.bLossless ? 0 : 1;
}
