/*
 * Runs a simulated unit on a pseudo-terminal. Start opens the line and launches one I/O thread
 * that loops in Run. Each pass polls the master for commands, answers them through the handler
 * into the output queue, and streams samples through the scheduler, the pacer and Write. Callers'
 * threads change inputs, faults and mode under m_mutex; the I/O thread copies what it needs in
 * Stream and then writes outside the lock. Byte marks turn fault counts into absolute totals of
 * BytesSent. Reaching the hang-up mark ends the line for good, while reaching the drop-out mark
 * starts an absence that WaitWhileAway and ComeBack end on a new terminal.
 */
#include "sim/SimulatedUnit.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace kelvra {

// Channel 2 gets the seed plus one, the same offset PlugHead uses. The hang-up mark is taken raw
// because nothing has been sent yet, so it equals what ByteMarkAfter would give. The drop-out mark
// is left for Start to set.
CSimulatedUnit::CSimulatedUnit(const CSimConfig& config)
    : m_inputs{CUnitInput(config.m_inputs[0], config.m_nSeed),
               CUnitInput(config.m_inputs[1], config.m_nSeed + 1)},
      m_faults(config.m_faults),
      m_eMode(config.m_eMode),
      m_nHangUpAt(config.m_faults.m_nHangUpAfterBytes),
      m_nSeed(config.m_nSeed),
      m_handler(m_inputs, config.m_strVersion),
      m_strStableLink(config.m_strStableLink),
      m_start(std::chrono::steady_clock::now())
{
}

CSimulatedUnit::~CSimulatedUnit()
{
    Stop();
}

std::string CSimulatedUnit::Start()
{
    // A unit can be started again only after Stop has joined its thread.
    if (m_thread.joinable()) {
        throw std::logic_error("the simulated unit is running; stop it first");
    }
    // May throw std::system_error before any state below is touched.
    m_terminal.Open();
    // A new line: nothing half-sent or half-received survives from the last one, and the
    // pacing starts over.
    m_queue = COutputQueue{};
    m_parser = CCommandParser{};
    // No real rate is negative, so the first Stream always calls SetRate.
    m_dPacerRate = -1.0;
    m_dReturnAt = -1.0;
    m_bStopRequested = false;
    m_bHangUpRequested = false;
    m_bHungUp = false;
    {
        std::lock_guard lock(m_mutex);
        m_strSlavePath = m_terminal.SlavePath();
        // The drop-out mark counts from the bytes already sent. The hang-up mark is not renewed
        // here and stays as the constructor or SetFaults left it.
        m_nDropOutAt = ByteMarkAfter(m_faults.m_nDropOutAfterBytes);
    }
    UpdateStableLink(true);
    // UpdateStableLink swallows its errors, so success is judged by whether the link now exists.
    // On failure the terminal is closed first, so no open line is left without a thread to serve
    // it.
    if (!m_strStableLink.empty() && !std::filesystem::is_symlink(m_strStableLink)) {
        m_terminal.Close();
        throw std::system_error(std::make_error_code(std::errc::io_error),
                                "cannot make the link " + m_strStableLink);
    }
    // Started last, because Run reads the reset state without the lock.
    m_thread = std::thread(&CSimulatedUnit::Run, this);
    return m_terminal.SlavePath();
}

void CSimulatedUnit::Stop()
{
    // Run checks the flag once per pass, which is at most about one tick, or 10 ms while away.
    if (m_thread.joinable()) {
        m_bStopRequested = true;
        m_thread.join();
    }
    // Runs even when no thread is running, so a Stop after a hang-up still closes the line and
    // removes the link.
    m_terminal.Close();
    UpdateStableLink(false);
}

void CSimulatedUnit::HangUp()
{
    if (!m_thread.joinable()) {
        m_terminal.HangUp();
        m_bHungUp = true;
        return;
    }
    // The I/O thread owns the line: it closes the master itself between two of its calls.
    m_bHangUpRequested = true;
    // Blocks until HangUpLine on the I/O thread stores true and notifies.
    m_bHungUp.wait(false);
}

std::string CSimulatedUnit::SlavePath() const
{
    std::lock_guard lock(m_mutex);
    return m_strSlavePath;
}

void CSimulatedUnit::PlugHead(int channel, const CInputConfig& input)
{
    std::lock_guard lock(m_mutex);
    // at() throws std::out_of_range for any channel other than 1 or 2. The replacement input
    // starts with power-on settings, so its stream is stopped.
    m_inputs.at(channel - 1) = CUnitInput(input, m_nSeed + static_cast<uint32_t>(channel - 1));
}

void CSimulatedUnit::SetFaults(const CSimFaults& faults)
{
    std::lock_guard lock(m_mutex);
    m_faults = faults;
    // Both marks count from now; for example, with 500 bytes sent and a hang-up after 100 bytes,
    // the mark is 600.
    m_nHangUpAt = ByteMarkAfter(faults.m_nHangUpAfterBytes);
    m_nDropOutAt = ByteMarkAfter(faults.m_nDropOutAfterBytes);
}

uint64_t CSimulatedUnit::ByteMarkAfter(uint64_t nBytes) const
{
    // Zero means never, so it passes through instead of becoming the current count.
    return nBytes == 0 ? 0 : BytesSent() + nBytes;
}

void CSimulatedUnit::SetStreamMode(EStreamMode mode)
{
    std::lock_guard lock(m_mutex);
    m_eMode = mode;
}

CInputSettings CSimulatedUnit::Settings(int channel) const
{
    std::lock_guard lock(m_mutex);
    return m_inputs.at(channel - 1).Settings();
}

CDetectorHead CSimulatedUnit::Head(int channel) const
{
    std::lock_guard lock(m_mutex);
    return m_inputs.at(channel - 1).Head();
}

void CSimulatedUnit::Run()
{
    double nextTick = Now();
    while (!m_bStopRequested && !m_bHungUp) {
        if (m_bHangUpRequested) {
            HangUpLine();
            break;
        }
        // While away, the line is not polled at all.
        if (m_dReturnAt >= 0.0) {
            WaitWhileAway();
            nextTick = Now();
            continue;
        }
        // Reads the mode copied in Stream instead of m_eMode, so no lock is needed here.
        const bool unpaced = m_eActiveMode == EStreamMode::Unpaced;
        // Unpaced mode also polls for POLLOUT while sending, so it wakes as soon as the line
        // drains. Paced mode sleeps until the next tick.
        const double wait = unpaced ? kTickSeconds : std::max(0.0, nextTick - Now());
        // Only POLLIN leads to a read; POLLOUT merely ends the wait.
        if (WaitForLine(wait, unpaced && m_bSending) & POLLIN) {
            ReadCommands();
        }
        const double now = Now();
        // For example, with nextTick at 2.000 and a stall until 2.050, one stream step runs and
        // the next tick becomes 2.050, not 2.001.
        if (unpaced || now >= nextTick) {
            Stream(now);
            // An absolute schedule; ticks a stall made us miss are skipped, not caught up.
            nextTick = std::max(nextTick + kTickSeconds, now);
        }
    }
}

int CSimulatedUnit::WaitForLine(double seconds, bool forWrite)
{
    pollfd line{m_terminal.Master(), static_cast<short>(POLLIN | (forWrite ? POLLOUT : 0)), 0};
    const double whole = std::floor(seconds);
    // Splits the seconds for timespec; for example, 0.0015 becomes 0 s and 1500000 ns.
    const timespec timeout{static_cast<time_t>(whole), static_cast<long>((seconds - whole) * 1e9)};
    // A timeout and an error both return 0, and the caller simply moves on.
    if (ppoll(&line, 1, &timeout, nullptr) <= 0) {
        return 0;
    }
    return line.revents;
}

void CSimulatedUnit::ReadCommands()
{
    std::array<char, kReadChunk> buffer{};
    // One read of at most 4096 bytes per pass; anything more waits for later passes.
    const ssize_t count = read(m_terminal.Master(), buffer.data(), buffer.size());
    if (count <= 0) {
        return;
    }
    // The parser keeps partial input across calls, which is why Start and ComeBack replace it.
    const CCommandParser::CResult parsed =
        m_parser.Feed(std::string_view(buffer.data(), static_cast<size_t>(count)));
    for (const std::string& ignored : parsed.m_ignored) {
        m_log.AddIgnored(ignored);
    }
    // The handler reads and changes inputs and faults, which callers share.
    std::lock_guard lock(m_mutex);
    for (const CCommand& command : parsed.m_commands) {
        m_log.AddCommand(command.m_strText);
        // The answer goes after whatever samples the queue already holds.
        m_queue.AppendText(m_handler.Handle(command, m_faults, Now()));
    }
}

void CSimulatedUnit::Stream(double now)
{
    std::unique_lock lock(m_mutex);
    m_eActiveMode = m_eMode;
    const bool unpaced = m_eMode == EStreamMode::Unpaced;
    // For example, a rate factor of 0.5 gives half the link's byte rate. Unpaced mode uses 0.
    const double rate = unpaced ? 0.0 : CLinkPacer::kLinkBytesPerSecond * m_faults.m_dRateFactor;
    if (rate != m_dPacerRate) {
        m_pacer.SetRate(rate);
        m_dPacerRate = rate;
    }
    m_scheduler.SetFaults(m_faults.m_nBadPairEvery, m_faults.m_nDropByteEvery);
    // The same allowance is both the fill target and the limit on the write below.
    const size_t allowance = m_pacer.Allowance(now);
    // A rate above the link's only shows when the line is kept full.
    const bool fill = m_eMode != EStreamMode::Paced || m_faults.m_dRateFactor > 1.0;
    if (fill) {
        // Unpaced mode fills to 8192 bytes regardless of the allowance.
        m_scheduler.FillTo(m_inputs, now, unpaced ? kUnpacedChunk : allowance, m_queue);
    } else {
        m_scheduler.AppendDue(m_inputs, now, m_queue);
    }
    m_bSending = std::any_of(m_inputs.begin(), m_inputs.end(),
                             [](const CUnitInput& input) { return input.IsSending(); });
    m_nSamplesDiscarded = m_scheduler.Discarded();
    // Copied under the lock so Write can run unlocked; a SetFaults during the write takes effect
    // on the next pass.
    const uint64_t hangUpAt = m_nHangUpAt;
    const uint64_t dropOutAt = m_nDropOutAt;
    lock.unlock();
    // The pacer is charged only with bytes that actually went out.
    m_pacer.Sent(Write(allowance, hangUpAt, dropOutAt));
}

size_t CSimulatedUnit::Write(size_t limit, uint64_t hangUpAt, uint64_t dropOutAt)
{
    size_t count = std::min(limit, m_queue.Size());
    for (const uint64_t lineEnd : {hangUpAt, dropOutAt}) {
        if (lineEnd != 0) {
            // Stops the write exactly at a mark; for example, with a mark at 1000, 990 bytes sent
            // and 50 queued, only 10 bytes go. The inner min keeps the subtraction from wrapping
            // once past the mark.
            count = std::min<uint64_t>(count, lineEnd - std::min(lineEnd, BytesSent()));
        }
    }
    ssize_t written = 0;
    if (count > 0) {
        // The write may be partial; only the bytes written are consumed.
        written = write(m_terminal.Master(), m_queue.Data(), count);
    }
    if (written > 0) {
        const COutputQueue::CSampleCounts samples = m_queue.Consume(static_cast<size_t>(written));
        m_samplesSent[0] += samples[0];
        m_samplesSent[1] += samples[1];
        m_nBytesSent += static_cast<uint64_t>(written);
    }
    // Hang-up is checked first, so it wins when one write reaches both marks.
    if (hangUpAt != 0 && BytesSent() >= hangUpAt) {
        HangUpLine();
    } else if (dropOutAt != 0 && BytesSent() >= dropOutAt) {
        DropOut();
    }
    // A failed write, returning -1, counts as nothing sent.
    return written > 0 ? static_cast<size_t>(written) : 0;
}

void CSimulatedUnit::HangUpLine()
{
    m_terminal.HangUp();
    m_bHungUp = true;
    // Wakes a HangUp call waiting on another thread.
    m_bHungUp.notify_all();
}

void CSimulatedUnit::DropOut()
{
    // Counted first: whoever sees the line hang up finds the drop-out counted.
    ++m_nDropOuts;
    // The terminal keeps its own slave open, so the line's name stays taken while away and the
    // unit comes back under another one.
    m_terminal.HangUp();
    UpdateStableLink(false);
    {
        std::lock_guard lock(m_mutex);
        // For example, a drop-out of 2 s at time 10 gives a return at 12. From the next pass, Run
        // only waits.
        m_dReturnAt = Now() + m_faults.m_dDropOutSeconds;
    }
}

void CSimulatedUnit::WaitWhileAway()
{
    constexpr double kWakeSeconds = 0.01;
    const double now = Now();
    // Sleeps at most 10 ms so that stop and hang-up requests are still seen promptly.
    if (now < m_dReturnAt) {
        std::this_thread::sleep_for(
            std::chrono::duration<double>(std::min(kWakeSeconds, m_dReturnAt - now)));
        return;
    }
    // If ComeBack fails, m_dReturnAt stays set and the next pass tries again.
    ComeBack();
}

void CSimulatedUnit::ComeBack()
{
    try {
        m_terminal.Open();
    } catch (const std::system_error&) {
        return;  // no terminal to be had yet: try again on the next pass
    }
    m_queue = COutputQueue{};
    m_parser = CCommandParser{};
    m_dPacerRate = -1.0;
    {
        std::lock_guard lock(m_mutex);
        // As after a power cycle: power-on settings, nothing streaming.
        for (CUnitInput& input : m_inputs) {
            // Reset also stops each input's stream.
            input.Reset();
        }
        m_strSlavePath = m_terminal.SlavePath();
        // Renewed, so a drop-out fault recurs after the same number of bytes on each return.
        m_nDropOutAt = ByteMarkAfter(m_faults.m_nDropOutAfterBytes);
        m_dReturnAt = -1.0;
    }
    UpdateStableLink(true);
    // Counted last, so whoever sees the new count also reads the new path.
    ++m_nReturns;
}

void CSimulatedUnit::UpdateStableLink(bool bPresent)
{
    // An empty link name turns the link off.
    if (m_strStableLink.empty()) {
        return;
    }
    std::error_code error;
    if (!bPresent) {
        std::filesystem::remove(m_strStableLink, error);
        return;
    }
    // Made aside and renamed over the old one, so the link never points nowhere.
    const std::string strNew = m_strStableLink + ".new";
    // Clears a leftover from an earlier attempt that failed.
    std::filesystem::remove(strNew, error);
    std::filesystem::create_symlink(m_terminal.SlavePath(), strNew, error);
    // Renamed only if it was created; otherwise any old link stays as it was.
    if (!error) {
        std::filesystem::rename(strNew, m_strStableLink, error);
    }
}

double CSimulatedUnit::Now() const
{
    // Seconds since construction, as a double.
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
}

}  // namespace kelvra
