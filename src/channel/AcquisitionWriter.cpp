#include "channel/AcquisitionWriter.h"

#include <algorithm>
#include <cstring>

CAcquisitionWriter::CAcquisitionWriter(const CChannelEvents& events) : m_events(events) {}

CAcquisitionWriter::~CAcquisitionWriter()
{
    Close();
    WaitUntilClosed();
}

void CAcquisitionWriter::Start(std::FILE* pFile)
{
    Close();
    WaitUntilClosed();
    if (!m_queue) {
        m_queue = std::make_unique<char[]>(kQueueBytes);
    }
    m_nQueued.store(0);
    m_nTaken.store(0);
    m_nTakenSeen = 0;
    m_bFailed.store(false);
    m_nFlushed.store(0);
    m_bFinished.store(false);
    m_bWriteFailed = false;
    m_bCloseRequested.store(false);
    m_thread = std::thread([this, pFile] { Run(pFile); });
}

bool CAcquisitionWriter::Queue(std::string_view line)
{
    const uint64_t nQueued = m_nQueued.load(std::memory_order_relaxed);
    // The writer's count is looked at only when the room last seen runs out: reading it for
    // every line would pull its cache line across from the writer's core each time.
    if (line.size() > kQueueBytes - (nQueued - m_nTakenSeen)) {
        m_nTakenSeen = m_nTaken.load(std::memory_order_acquire);
        if (line.size() > kQueueBytes - (nQueued - m_nTakenSeen)) {
            ReportFailureOnce();
            return false;
        }
    }
    const std::size_t nOffset = nQueued % kQueueBytes;
    const std::size_t nFirst = std::min(line.size(), kQueueBytes - nOffset);
    std::memcpy(m_queue.get() + nOffset, line.data(), nFirst);
    std::memcpy(m_queue.get(), line.data() + nFirst, line.size() - nFirst);
    m_nQueued.store(nQueued + line.size(), std::memory_order_release);
    return true;
}

void CAcquisitionWriter::Close()
{
    {
        const std::lock_guard lock(m_wakeMutex);
        m_bCloseRequested.store(true);
    }
    m_wake.notify_one();
}

bool CAcquisitionWriter::IsClosing() const
{
    return m_thread.joinable() && m_bCloseRequested.load();
}

void CAcquisitionWriter::WaitUntilClosed()
{
    if (IsClosing()) {
        m_thread.join();
    }
}

void CAcquisitionWriter::WaitUntilWritten(uint64_t nBytes) const
{
    // The writer drains every few tens of milliseconds; a short poll is enough.
    constexpr std::chrono::milliseconds kPoll{1};
    while (m_thread.joinable() && !m_bFinished.load() && !HasFailed() &&
           m_nFlushed.load(std::memory_order_acquire) < nBytes) {
        std::this_thread::sleep_for(kPoll);
    }
}

void CAcquisitionWriter::Run(std::FILE* pFile)
{
    for (bool bClosing = false; !bClosing;) {
        {
            std::unique_lock lock(m_wakeMutex);
            m_wake.wait_for(lock, kDrainInterval, [this] { return m_bCloseRequested.load(); });
            // Read before draining: every line queued before the close was asked for is
            // then written.
            bClosing = m_bCloseRequested.load();
        }
        WriteQueued(pFile);
    }
    // Closing writes what the stream still buffers: a failure here loses lines too.
    if (std::fclose(pFile) != 0) {
        ReportFailureOnce();
    }
    m_bFinished.store(true);
}

void CAcquisitionWriter::WriteQueued(std::FILE* pFile)
{
    const uint64_t nQueued = m_nQueued.load(std::memory_order_acquire);
    uint64_t nTaken = m_nTaken.load(std::memory_order_relaxed);
    if (nTaken == nQueued) {
        return;
    }
    // After a failed write the recording stops at its next point; what is queued meanwhile
    // has nowhere to go. A full queue, though, still has its lines written.
    while (!m_bWriteFailed && nTaken < nQueued) {
        const std::size_t nOffset = nTaken % kQueueBytes;
        const std::size_t nCount = std::min<uint64_t>(nQueued - nTaken, kQueueBytes - nOffset);
        // This thread is the stream's only user; the stream's own lock would only add cost.
        if (fwrite_unlocked(m_queue.get() + nOffset, 1, nCount, pFile) != nCount) {
            FailWrite();
        }
        nTaken += nCount;
        // Each piece frees its room at once, so a long write does not hold the whole queue.
        m_nTaken.store(nTaken, std::memory_order_release);
    }
    if (!m_bWriteFailed && std::fflush(pFile) != 0) {
        FailWrite();
    }
    m_nTaken.store(nQueued, std::memory_order_release);
    m_nFlushed.store(nQueued, std::memory_order_release);
}

void CAcquisitionWriter::FailWrite()
{
    m_bWriteFailed = true;
    ReportFailureOnce();
}

// The recording stops at the first failure, so the user hears of it once however many writes
// fail after it.
void CAcquisitionWriter::ReportFailureOnce()
{
    if (!m_bFailed.exchange(true)) {
        m_events.PostRecordingFailed();
    }
}
