/*
 * Hands a loading archive its in-memory bytes in order, each byte once.
 */
#include "archive/ArchiveSource.h"

#include <algorithm>
#include <cstring>

size_t CMemoryArchiveSource::Read(uint8_t* pBuffer, size_t nBytes)
{
    // The position never passes the size, so at the end this is 0.
    const size_t nCount = std::min(nBytes, m_bytes.size() - m_nPosition);
    if (nCount > 0) {
        std::memcpy(pBuffer, m_bytes.data() + m_nPosition, nCount);
        m_nPosition += nCount;
    }
    return nCount;
}
