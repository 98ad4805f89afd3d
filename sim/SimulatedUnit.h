#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "sim/CommandHandler.h"
#include "sim/CommandLog.h"
#include "sim/CommandParser.h"
#include "sim/LinkPacer.h"
#include "sim/OutputQueue.h"
#include "sim/PseudoTerminal.h"
#include "sim/SimConfig.h"
#include "sim/StreamScheduler.h"
#include "sim/UnitInput.h"

namespace kelvra {

// A Kelvra unit on a pseudo-terminal: it answers the program's commands and streams the
// samples of its two inputs, paced at the link's byte rate. One I/O thread does all the
// talking on the line; the other members may be called from any thread.
class CSimulatedUnit {
public:
    // Throws std::invalid_argument when a configured head does not fit its record layout.
    explicit CSimulatedUnit(const CSimConfig& config = CSimConfig{});
    ~CSimulatedUnit();
    CSimulatedUnit(const CSimulatedUnit&) = delete;
    CSimulatedUnit& operator=(const CSimulatedUnit&) = delete;

    // Opens a line and starts answering; returns the path the program opens. The inputs keep
    // their settings from one Start to the next. Throws std::system_error when no
    // pseudo-terminal can be had or the stable link cannot be made.
    std::string Start();
    // Stops answering and closes the line (also after a hang-up, before starting again).
    void Stop();
    // Pulls the cable: the program's side of the line sees a hang-up; nothing more is sent.
    void HangUp();
    bool IsHungUp() const { return m_bHungUp.load(); }
    // The present line; it changes when the unit comes back after a drop-out.
    std::string SlavePath() const;
    // Drop-outs so far, and how many of them the unit has come back from.
    int DropOuts() const { return m_nDropOuts.load(); }
    int Returns() const { return m_nReturns.load(); }
    // Another head on the input, with power-on settings (also while the unit is away).
    void PlugHead(int channel, const CInputConfig& input);

    void SetFaults(const CSimFaults& faults);
    void SetStreamMode(EStreamMode mode);

    // Channel 1 or 2: sample pairs that reached the line in full.
    uint64_t SamplesSent(int channel) const { return m_samplesSent.at(channel - 1).load(); }
    uint64_t BytesSent() const { return m_nBytesSent.load(); }
    // Samples lost because the line was blocked and the unit's queue full.
    uint64_t SamplesDiscarded() const { return m_nSamplesDiscarded.load(); }
    std::vector<std::string> ReceivedCommands() const { return m_log.Commands(); }
    std::vector<std::string> IgnoredInput() const { return m_log.Ignored(); }
    CInputSettings Settings(int channel) const;
    CDetectorHead Head(int channel) const;

private:
    static constexpr double kTickSeconds = 0.001;
    // Larger unpaced writes only wait longer in a full line.
    static constexpr size_t kUnpacedChunk = 8192;
    static constexpr size_t kReadChunk = 4096;

    void Run();
    int WaitForLine(double seconds, bool forWrite);
    void ReadCommands();
    void Stream(double now);
    size_t Write(size_t limit, uint64_t hangUpAt, uint64_t dropOutAt);
    void HangUpLine();
    // The byte count nBytes from now; 0 (never) for 0.
    uint64_t ByteMarkAfter(uint64_t nBytes) const;
    void DropOut();
    void ComeBack();
    // While away the unit only waits for its return.
    void WaitWhileAway();
    // Points the stable link at the present line, or removes it while there is none.
    void UpdateStableLink(bool bPresent);
    double Now() const;

    // Shared with the callers' threads, under m_mutex.
    mutable std::mutex m_mutex;
    std::array<CUnitInput, 2> m_inputs;
    CSimFaults m_faults;
    EStreamMode m_eMode;
    uint64_t m_nHangUpAt = 0;   // byte count at which to hang up; 0: never
    uint64_t m_nDropOutAt = 0;  // byte count at which to drop out; 0: never
    std::string m_strSlavePath;
    const uint32_t m_nSeed;

    // The I/O thread's own.
    CCommandHandler m_handler;
    CCommandParser m_parser;
    CStreamScheduler m_scheduler;
    COutputQueue m_queue;
    CLinkPacer m_pacer;
    double m_dPacerRate = -1.0;
    EStreamMode m_eActiveMode = EStreamMode::Paced;
    bool m_bSending = false;
    double m_dReturnAt = -1.0;  // while away: when the unit comes back

    CPseudoTerminal m_terminal;
    CCommandLog m_log;
    std::array<std::atomic<uint64_t>, 2> m_samplesSent{};
    std::atomic<uint64_t> m_nBytesSent{0};
    std::atomic<uint64_t> m_nSamplesDiscarded{0};
    std::atomic<bool> m_bStopRequested{false};
    std::atomic<bool> m_bHangUpRequested{false};
    std::atomic<bool> m_bHungUp{false};
    std::atomic<int> m_nDropOuts{0};
    std::atomic<int> m_nReturns{0};
    const std::string m_strStableLink;
    const std::chrono::steady_clock::time_point m_start;  // the unit's clock runs from here
    std::thread m_thread;
};

}  // namespace kelvra
