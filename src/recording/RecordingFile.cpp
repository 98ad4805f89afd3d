/*
 * Owns one read-only descriptor, opened by Open and closed by the destructor; a move hands it over
 * and leaves -1 behind, so only one object closes it. Reads go through pread at explicit offsets,
 * so they share no file position.
 */
#include "recording/RecordingFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

std::optional<CRecordingFile> CRecordingFile::Open(const std::string& strPath)
{
    const int nDescriptor = ::open(strPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (nDescriptor < 0) {
        return std::nullopt;
    }
    struct stat status {};
    if (::fstat(nDescriptor, &status) == 0 && S_ISDIR(status.st_mode)) {
        ::close(nDescriptor);
        // Opening a directory can succeed, so it is refused here, with errno set for the caller to
        // report.
        errno = EISDIR;
        return std::nullopt;
    }
    return CRecordingFile(nDescriptor, strPath);
}

CRecordingFile::CRecordingFile(int nDescriptor, std::string strPath)
    : m_nDescriptor(nDescriptor), m_strPath(std::move(strPath))
{
}

CRecordingFile::CRecordingFile(CRecordingFile&& other) noexcept
    : m_nDescriptor(std::exchange(other.m_nDescriptor, -1)), m_strPath(std::move(other.m_strPath))
{
}

CRecordingFile::~CRecordingFile()
{
    if (m_nDescriptor >= 0) {
        ::close(m_nDescriptor);
    }
}

std::optional<std::uint64_t> CRecordingFile::Size() const
{
    struct stat status {};
    if (::fstat(m_nDescriptor, &status) != 0) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(status.st_size);
}

long long CRecordingFile::ReadAt(std::uint64_t nOffset, std::size_t nSize, char* pBuffer) const
{
    std::size_t nDone = 0;
    while (nDone < nSize) {
        const ssize_t nRead = ::pread(m_nDescriptor, pBuffer + nDone, nSize - nDone,
                                      static_cast<off_t>(nOffset + nDone));
        if (nRead < 0) {
            // An interrupted read is retried; any other error gives -1.
            if (errno == EINTR) {
                continue;
            }
            return -1;
        }
        // At the file's end the count returned is short, which callers compare with the size they
        // asked for.
        if (nRead == 0) {
            break;
        }
        nDone += static_cast<std::size_t>(nRead);
    }
    return static_cast<long long>(nDone);
}
