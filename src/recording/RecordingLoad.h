#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>

#include "recording/Recording.h"

// Reads an acquisition file into a CRecording with every core: the data is cut into pieces of
// a few megabytes, read with one system call each and parsed on as many threads as the machine
// has cores, and the pieces are put together in file order as they come in, so the part read
// so far can be shown while the rest is read. Each byte of the data is read once; the lines
// after the data's end, when it ends early, are counted in one more pass.
//
// The rules of the whole-file reading hold: five header lines, none longer than kMaxHeaderLine
// characters (a longer one gives no points at all); data lines read by CAcquisitionDataLine
// (bad ones skipped and counted, the first one that is not two numbers or is longer than
// CRecordingSegment::kMaxLine ends the data, and the lines from it on are counted); a last
// line without its line feed left out, since a recording may be writing it.
class CRecordingLoad {
public:
    static constexpr int kHeaderLines = 5;
    static constexpr std::size_t kMaxHeaderLine = 1023;

    enum class EEnd {
        Read,        // to its end
        CannotOpen,  // nError tells why
        CannotRead,  // failed part way; nError tells why
        CalledOff,   // the stop token asked
    };

    struct SResult {
        EEnd end = EEnd::Read;
        int nError = 0;  // errno
        CRecording recording;
    };

    struct SOptions {
        unsigned nThreads = 0;  // 0: one per core
        std::size_t nPieceBytes = std::size_t{4} << 20;
    };

    // What a reading has got so far, for another thread to show while it goes on.
    class CProgress {
    public:
        CRecording Latest() const;
        // Of the data's bytes; 100 once read.
        int Percent() const { return m_nPercent.load(std::memory_order_relaxed); }
        void Publish(const CRecording& recording, int nPercent);

    private:
        mutable std::mutex m_mutex;
        CRecording m_recording;
        std::atomic<int> m_nPercent{0};
    };

    static SResult Read(const std::string& strPath, CProgress& progress, std::stop_token stop,
                        SOptions options);
    static SResult Read(const std::string& strPath, CProgress& progress, std::stop_token stop = {})
    {
        return Read(strPath, progress, stop, SOptions{});
    }

    // The lines written since `recording` was read, added to it. Empty, with nError 0, when
    // the file must be read afresh: it shrank, or its header was not whole yet; with nError
    // set when it could not be read.
    static std::optional<CRecording> ReadGrowth(const CRecording& recording, int& nError);
};
