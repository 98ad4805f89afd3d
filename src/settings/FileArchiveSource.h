#pragma once

#include <QFile>

#include "archive/ArchiveSource.h"

// An open file read as an archive asks for it, so a loader takes only the bytes its format
// asks for. A failed read counts as the end of the data; the cause is kept for the message.
class CFileArchiveSource final : public CArchiveSource {
public:
    explicit CFileArchiveSource(QFile& file) : m_file(file) {}

    size_t Read(uint8_t* pBuffer, size_t nBytes) override;

    // The system's cause of the first failed read, or 0 when every read went well.
    int ReadErrno() const { return m_nReadErrno; }

private:
    QFile& m_file;
    int m_nReadErrno = 0;
};
