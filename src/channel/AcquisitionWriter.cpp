#include "channel/AcquisitionWriter.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

CAcquisitionWriter::CAcquisitionWriter(const CChannelEvents& events) : m_events(events) {}

CAcquisitionWriter::~CAcquisitionWriter()
{
    Close();
    WaitUntilClosed();
}

void CAcquisitionWriter::Start(std::FILE* pFile, std::string_view firstLines)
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
    m_nWritten.store(0);
    m_bFinished.store(false);
    m_bWriteFailed = false;
    m_bCloseRequested.store(false);
    if (!firstLines.empty()) {
        Queue(firstLines);
    }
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
           m_nWritten.load(std::memory_order_acquire) < nBytes) {
        std::this_thread::sleep_for(kPoll);
    }
}

void CAcquisitionWriter::Run(std::FILE* pFile)
{
    // Written through the descriptor, not the stream: a stream keeps what the disk refused and
    // tries it again on closing, past a file already cut back to its last whole line.
    const int nFile = fileno(pFile);
    struct stat status {};
    // A file taken up again is appended to; it ended at a whole line when it was closed.
    m_nFileEnd = ::fstat(nFile, &status) == 0 ? status.st_size : 0;
    m_nLineEnd = m_nFileEnd;
    for (;;) {
        // Read before writing: every line queued before the close was asked for is then
        // written. The first pass comes at once, so a new file's header is on disk from the
        // start.
        const bool bClosing = m_bCloseRequested.load();
        WriteQueued(nFile);
        if (bClosing) {
            break;
        }
        std::unique_lock lock(m_wakeMutex);
        m_wake.wait_for(lock, kDrainInterval, [this] { return m_bCloseRequested.load(); });
    }
    // Nothing is left in the stream; a file system that reports a lost write only on closing
    // (a network share) loses lines here too.
    if (std::fclose(pFile) != 0) {
        ReportFailureOnce();
    }
    m_bFinished.store(true);
}

void CAcquisitionWriter::WriteQueued(int nFile)
{
    const uint64_t nQueued = m_nQueued.load(std::memory_order_acquire);
    uint64_t nTaken = m_nTaken.load(std::memory_order_relaxed);
    // After a failed write the recording stops at its next point; what is queued meanwhile
    // has nowhere to go. A full queue, though, still has its lines written.
    while (!m_bWriteFailed && nTaken < nQueued) {
        const std::size_t nOffset = nTaken % kQueueBytes;
        const std::size_t nCount = std::min<uint64_t>(nQueued - nTaken, kQueueBytes - nOffset);
        WritePiece(nFile, std::string_view(m_queue.get() + nOffset, nCount));
        nTaken += nCount;
        // Each piece frees its room at once, so a long write does not hold the whole queue.
        m_nTaken.store(nTaken, std::memory_order_release);
    }
    m_nTaken.store(nQueued, std::memory_order_release);
    m_nWritten.store(nQueued, std::memory_order_release);
}

void CAcquisitionWriter::WritePiece(int nFile, std::string_view piece)
{
    std::size_t nDone = 0;
    while (nDone < piece.size()) {
        const ssize_t nWritten = ::write(nFile, piece.data() + nDone, piece.size() - nDone);
        if (nWritten < 0 && errno == EINTR) {
            continue;
        }
        if (nWritten <= 0) {
            NoteWritten(piece.substr(0, nDone));
            // A full disk takes part of a line; whatever reads the file later would take that
            // part for a value. A pipe or a device cannot be cut, and needs no cutting.
            [[maybe_unused]] const int nCut = ::ftruncate(nFile, m_nLineEnd);
            FailWrite();
            return;
        }
        nDone += static_cast<std::size_t>(nWritten);
    }
    NoteWritten(piece);
}

// The queue holds whole lines, but a piece of it may end within one where the queue wraps
// round: the last line end is looked for while the piece is still in the queue.
void CAcquisitionWriter::NoteWritten(std::string_view written)
{
    const std::size_t nLastLineEnd = written.rfind('\n');
    if (nLastLineEnd != std::string_view::npos) {
        m_nLineEnd = m_nFileEnd + static_cast<off_t>(nLastLineEnd) + 1;
    }
    m_nFileEnd += static_cast<off_t>(written.size());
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
