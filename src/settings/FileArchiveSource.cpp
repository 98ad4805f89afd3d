/*
 * Fills the buffer from the file, turns a failed read into 0 bytes, and keeps only the first
 * failure's errno, or EIO when none was set.
 */
#include "settings/FileArchiveSource.h"

#include <cerrno>

size_t CFileArchiveSource::Read(uint8_t* pBuffer, size_t nBytes)
{
    errno = 0;
    const qint64 nRead = m_file.read(reinterpret_cast<char*>(pBuffer), static_cast<qint64>(nBytes));
    if (nRead < 0) {
        if (m_nReadErrno == 0) {
            m_nReadErrno = errno != 0 ? errno : EIO;
        }
        return 0;
    }
    return static_cast<size_t>(nRead);
}
