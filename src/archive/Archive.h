#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "archive/ArchiveSource.h"

// A file that cannot be read as the program wrote it. The text is the one the user sees.
class CArchiveException : public std::runtime_error {
public:
    enum class ECause { EndOfFile, BadFormat };

    CArchiveException(ECause cause, const std::string& strFileName);
    ECause Cause() const { return m_cause; }

private:
    ECause m_cause;
};

// The binary form of the program's layout and status files: little-endian 32-bit integers
// and floats with no padding, and 8-bit strings behind a length prefix that grows with the
// length (one byte below 0xFF, else 0xFF and 16 bits, else 0xFF 0xFFFF and 32 bits). A reader
// also takes strings of 16-bit characters (0xFF 0xFFFE, then a length of that form counting
// characters), which other writers of this form produce, and turns them into UTF-8.
// A storing archive collects the bytes for the caller to write in one piece. A loading
// archive takes from its source only the bytes of the fields it is asked for, so what the
// format does not ask for is never read, and memory follows the bytes that are there, not
// the lengths a damaged file claims.
class CArchive {
public:
    // The file name only goes into the messages; without one they say "an unnamed file".
    static CArchive ForStoring(std::string strFileName = {});
    static CArchive ForLoading(std::vector<uint8_t> bytes, std::string strFileName = {});
    // The source must outlive the archive.
    static CArchive ForLoading(CArchiveSource& source, std::string strFileName = {});

    bool IsStoring() const { return !m_bLoading; }
    bool IsLoading() const { return m_bLoading; }

    void WriteInt32(int32_t value);
    void WriteFloat(float value);
    void WriteString(const std::string& text);

    // Reading past the end throws CArchiveException (EndOfFile).
    int32_t ReadInt32();
    float ReadFloat();
    std::string ReadString();

    const std::vector<uint8_t>& Bytes() const { return m_bytes; }

private:
    CArchive(bool bLoading, CArchiveSource* pSource, std::string strFileName);

    void WriteLittleEndian(uint32_t value, int nBytes);
    uint32_t ReadLittleEndian(int nBytes);
    uint32_t ReadStringLength(bool& bWide);
    std::string ReadWideCharacters(uint32_t nUnits);
    std::string ReadBytes(size_t nBytes);

    bool m_bLoading;
    std::vector<uint8_t> m_bytes;  // what a storing archive has collected
    std::unique_ptr<CArchiveSource> m_pOwnedSource;
    CArchiveSource* m_pSource = nullptr;
    std::string m_strFileName;
};
