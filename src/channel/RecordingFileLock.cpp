#include "channel/RecordingFileLock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr mode_t kNewFileMode = 0666;  // less the user's umask, as fopen makes files

// A device or a pipe is not kept to one recording: both channels may write to /dev/null.
bool IsRegularFile(int nFile)
{
    struct stat status {};
    return ::fstat(nFile, &status) == 0 && S_ISREG(status.st_mode);
}

// False only when another recording holds the file: a file system that keeps no locks
// leaves it unguarded rather than unrecordable.
bool LockWhole(int nFile)
{
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;  // from the start, to the end however far it grows
    return ::fcntl(nFile, F_OFD_SETLK, &whole) == 0 || (errno != EAGAIN && errno != EACCES);
}

}  // namespace

CRecordingFileLock::ETake CRecordingFileLock::Take(const std::string& strPath)
{
    Release();
    const int nFile = ::open(strPath.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, kNewFileMode);
    if (nFile < 0) {
        return ETake::CannotOpen;
    }
    if (IsRegularFile(nFile) && !LockWhole(nFile)) {
        ::close(nFile);
        return ETake::InUse;
    }
    m_nFile = nFile;
    return ETake::Taken;
}

std::FILE* CRecordingFileLock::OpenEmptied()
{
    // A device or a pipe has nothing to empty, and cannot be.
    if (IsRegularFile(m_nFile) && ::ftruncate(m_nFile, 0) != 0) {
        return nullptr;
    }
    return OpenStream("wb");
}

std::FILE* CRecordingFileLock::OpenForAppending()
{
    return OpenStream("ab");
}

// A second descriptor of the same open file: it shares the lock, and the writer thread may
// close it whenever it is done.
std::FILE* CRecordingFileLock::OpenStream(const char* pszMode)
{
    if (m_nFile < 0) {
        return nullptr;
    }
    const int nStream = ::fcntl(m_nFile, F_DUPFD_CLOEXEC, 0);
    if (nStream < 0) {
        return nullptr;
    }
    std::FILE* pFile = ::fdopen(nStream, pszMode);
    if (pFile == nullptr) {
        ::close(nStream);
    }
    return pFile;
}

bool CRecordingFileLock::Names(const std::string& strPath) const
{
    struct stat locked {};
    struct stat named {};
    return m_nFile >= 0 && ::fstat(m_nFile, &locked) == 0 && ::stat(strPath.c_str(), &named) == 0 &&
           locked.st_dev == named.st_dev && locked.st_ino == named.st_ino;
}

void CRecordingFileLock::Release()
{
    if (m_nFile >= 0) {
        ::close(m_nFile);
        m_nFile = -1;
    }
}
