#pragma once

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>

#include "channel/ChannelEvents.h"

// Writes a recording's lines to its file on a thread of its own. A file system that stalls a
// write (a USB stick, a network share) must never hold up the sample path: the serial
// adapter's few kilobytes of buffer would overflow and samples would be lost. The reader
// thread copies each line into a bounded queue and goes on; the writer thread takes what is
// queued every few tens of milliseconds and writes it in order, so lines reach the disk well
// within a second. A queue that fills up means the disk has stalled for longer than the queue
// covers: the recording fails and is reported once, like any other write failure, and the
// lines queued before it are still written. A disk that fills up takes part of a line at most;
// the file is then cut back to the end of its last whole line.
//
// Threads: Start and WaitUntilClosed run on the UI thread; Queue and Close run on whichever
// thread holds the channel's lock (the reader thread, or the UI thread).
class CAcquisitionWriter {
public:
    // About three seconds of the link's full rate (46,080 samples/s) at the longest lines a
    // recording writes (29 bytes), five at typical ones.
    static constexpr std::size_t kQueueBytes = std::size_t{1} << 22;

    explicit CAcquisitionWriter(const CChannelEvents& events);
    ~CAcquisitionWriter();
    CAcquisitionWriter(const CAcquisitionWriter&) = delete;
    CAcquisitionWriter& operator=(const CAcquisitionWriter&) = delete;

    // Takes over an open file and starts writing to it, beginning at once with firstLines (a
    // new file's header; empty for a file taken up again). A writer still finishing an earlier
    // file is waited for first.
    void Start(std::FILE* pFile, std::string_view firstLines);
    // Copies one line into the queue; never waits for the disk. False when the queue is full:
    // the line is not written, the failure is reported, and the recording must stop.
    bool Queue(std::string_view line);
    // A write, a flush or the queue has failed; the failure has been reported.
    bool HasFailed() const { return m_bFailed.load(std::memory_order_relaxed); }
    // Asks the writer thread to write what is queued, close the file and end. Returns at once.
    void Close();
    // A file asked to be closed whose writer has not been waited for yet.
    bool IsClosing() const;
    // Bytes queued since Start; with WaitUntilWritten, a reader of the file sees every line
    // queued so far.
    uint64_t QueuedBytes() const { return m_nQueued.load(std::memory_order_acquire); }
    // Waits until the first nBytes queued are written, the writer has failed, or it has closed
    // its file. Called on the thread that starts and closes the writer, without the channel's
    // lock.
    void WaitUntilWritten(uint64_t nBytes) const;
    // Waits until a writer asked to close has written everything and closed its file. Called
    // without the channel's lock, so the sample path goes on meanwhile.
    void WaitUntilClosed();

private:
    static constexpr std::chrono::milliseconds kDrainInterval{50};

    void Run(std::FILE* pFile);
    void WriteQueued(int nFile);
    void WritePiece(int nFile, std::string_view piece);
    void NoteWritten(std::string_view written);
    void FailWrite();
    void ReportFailureOnce();

    const CChannelEvents& m_events;
    std::unique_ptr<char[]> m_queue;
    // Byte counts since Start: the reader thread advances the first, the writer thread the
    // second; the queue holds the bytes between them. Each on a cache line of its own.
    static constexpr std::size_t kCacheLine = 64;
    alignas(kCacheLine) std::atomic<uint64_t> m_nQueued{0};
    uint64_t m_nTakenSeen = 0;  // the sample path's last reading of m_nTaken
    alignas(kCacheLine) std::atomic<uint64_t> m_nTaken{0};
    alignas(kCacheLine) std::atomic<bool> m_bFailed{false};
    std::atomic<uint64_t> m_nWritten{0};   // bytes handed to the file system
    std::atomic<bool> m_bFinished{false};  // the file is closed
    std::atomic<bool> m_bCloseRequested{false};
    // The writer thread's own: it stops writing after a failure; where the file ends, and
    // where its last whole line ends.
    bool m_bWriteFailed = false;
    off_t m_nFileEnd = 0;
    off_t m_nLineEnd = 0;
    // Held only to sleep and to wake the writer, never across a write.
    std::mutex m_wakeMutex;
    std::condition_variable m_wake;
    std::thread m_thread;
};
