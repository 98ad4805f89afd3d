#pragma once

#include <cstdio>
#include <string>

// Keeps a recording's file to that recording: two recordings writing one file (two channels,
// or two instances of the program whose settings name the same file) would put one's header
// over the other's lines. An advisory lock on the whole file, on its own open file description
// (not the process), so it holds two opens in one program apart as well as two programs. It
// is held from the start of a recording to its end, also while the file is closed for a
// suspension; the writer's stream shares it until that stream is closed, so a file is not
// given to another recording before its last line is written.
//
// A device or a pipe is not locked, and on a file system that keeps no locks the file is
// recorded as before, unguarded.
class CRecordingFileLock {
public:
    enum class ETake {
        Taken,
        InUse,       // another recording holds the file; it was left as it was
        CannotOpen,  // errno says why
    };

    CRecordingFileLock() = default;
    ~CRecordingFileLock() { Release(); }
    CRecordingFileLock(const CRecordingFileLock&) = delete;
    CRecordingFileLock& operator=(const CRecordingFileLock&) = delete;

    // Opens the file for writing, making it when it does not exist but changing nothing in
    // it, and locks it. A lock held before is let go first.
    ETake Take(const std::string& strPath);
    // A stream on the locked file for a new recording, which empties it; null on failure.
    std::FILE* OpenEmptied();
    // A stream on the locked file that appends to it; null on failure.
    std::FILE* OpenForAppending();
    // Whether strPath still names the locked file (it may have been moved or deleted).
    bool Names(const std::string& strPath) const;
    void Release();

private:
    std::FILE* OpenStream(const char* pszMode);

    int m_nFile = -1;
};
