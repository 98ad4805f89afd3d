/*
 * Writes little-endian integers, floats and length-prefixed strings into an in-memory buffer when
 * storing, and reads them back from a source when loading. A string length takes one byte below
 * 255; otherwise 255 is followed by a 16-bit length below 0xFFFE, or by 0xFFFF and a 32-bit
 * length. On reading, 0xFFFE in the 16-bit slot marks UTF-16 characters, which are converted to
 * UTF-8. Every read goes through ReadBytes, which throws CArchiveException at the end of input.
 */
#include "archive/Archive.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace {

// Length prefixes of a string: a byte, then a 16-bit and a 32-bit escape.
constexpr uint32_t kByteLengthEscape = 0xFF;
// In the 16-bit slot, this value announces a 32-bit length.
constexpr uint32_t kWordLengthEscape = 0xFFFF;
// In the 16-bit slot this value announces a string of 16-bit characters, which this program
// reads but never writes; it is never a length, so a writer moves to the 32-bit form before
// reaching it.
constexpr uint32_t kWideCharacterMarker = 0xFFFE;
constexpr char kUnconvertible = '?';
// A string is read in pieces of this size, so a length that claims more than the file holds
// fails at the file's end instead of first reserving what it claims.
constexpr size_t kReadPiece = 64 * 1024;

void AppendUtf8(std::string& text, uint32_t codePoint)
{
    if (codePoint < 0x80) {
        text += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        // For example, U+00E9 becomes 0xC3 0xA9.
        text += static_cast<char>(0xC0 | (codePoint >> 6));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        text += static_cast<char>(0xE0 | (codePoint >> 12));
        text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (codePoint >> 18));
        text += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// The program's 8-bit text is UTF-8; a lone surrogate has no character and becomes '?'.
std::string Utf8FromUtf16(const std::vector<uint16_t>& units)
{
    std::string text;
    for (size_t i = 0; i < units.size(); ++i) {
        const uint32_t unit = units[i];
        const bool bHigh = unit >= 0xD800 && unit < 0xDC00;
        const bool bLow = unit >= 0xDC00 && unit < 0xE000;
        if (bHigh && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
            // For example, D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600; ++i consumes the
            // low half.
            AppendUtf8(text, 0x10000 + ((unit - 0xD800) << 10) + (units[++i] - 0xDC00));
        } else if (bHigh || bLow) {
            text += kUnconvertible;
        } else {
            AppendUtf8(text, unit);
        }
    }
    return text;
}

std::string MessageFor(CArchiveException::ECause cause, const std::string& strFileName)
{
    if (cause == CArchiveException::ECause::BadFormat) {
        return "Unexpected file format.";
    }
    const std::string name = strFileName.empty() ? "an unnamed file" : strFileName;
    return "Attempted to access " + name + " past its end.";
}

}  // namespace

CArchiveException::CArchiveException(ECause cause, const std::string& strFileName)
    : std::runtime_error(MessageFor(cause, strFileName)), m_cause(cause)
{
}

CArchive::CArchive(bool bLoading, CArchiveSource* pSource, std::string strFileName)
    : m_bLoading(bLoading), m_pSource(pSource), m_strFileName(std::move(strFileName))
{
}

CArchive CArchive::ForStoring(std::string strFileName)
{
    // Storing needs no source; the bytes gather in m_bytes.
    return CArchive(false, nullptr, std::move(strFileName));
}

CArchive CArchive::ForLoading(std::vector<uint8_t> bytes, std::string strFileName)
{
    auto pSource = std::make_unique<CMemoryArchiveSource>(std::move(bytes));
    CArchive ar(true, pSource.get(), std::move(strFileName));
    // The source lives on the heap, so its address stays valid when the archive is moved out by
    // value.
    ar.m_pOwnedSource = std::move(pSource);
    return ar;
}

CArchive CArchive::ForLoading(CArchiveSource& source, std::string strFileName)
{
    // The caller keeps ownership, and the source must outlive the archive.
    return CArchive(true, &source, std::move(strFileName));
}

void CArchive::WriteInt32(int32_t value)
{
    // Two's complement, so -1 is stored as FF FF FF FF.
    WriteLittleEndian(static_cast<uint32_t>(value), 4);
}

void CArchive::WriteFloat(float value)
{
    // Stores the float's bit pattern unchanged.
    WriteLittleEndian(std::bit_cast<uint32_t>(value), 4);
}

void CArchive::WriteString(const std::string& text)
{
    const size_t length = text.size();
    // For example, length 300 is written as FF 2C 01 followed by the bytes; an empty string is a
    // single 00.
    if (length < kByteLengthEscape) {
        WriteLittleEndian(static_cast<uint32_t>(length), 1);
    } else if (length < kWideCharacterMarker) {
        WriteLittleEndian(kByteLengthEscape, 1);
        WriteLittleEndian(static_cast<uint32_t>(length), 2);
    } else {
        WriteLittleEndian(kByteLengthEscape, 1);
        WriteLittleEndian(kWordLengthEscape, 2);
        WriteLittleEndian(static_cast<uint32_t>(length), 4);
    }
    // Raw bytes with no terminator.
    m_bytes.insert(m_bytes.end(), text.begin(), text.end());
}

int32_t CArchive::ReadInt32()
{
    return static_cast<int32_t>(ReadLittleEndian(4));
}

float CArchive::ReadFloat()
{
    return std::bit_cast<float>(ReadLittleEndian(4));
}

std::string CArchive::ReadString()
{
    bool bWide = false;
    const uint32_t length = ReadStringLength(bWide);
    return bWide ? ReadWideCharacters(length) : ReadBytes(length);
}

uint32_t CArchive::ReadStringLength(bool& bWide)
{
    uint32_t length = ReadLittleEndian(1);
    if (length != kByteLengthEscape) {
        return length;
    }
    length = ReadLittleEndian(2);
    if (length == kWideCharacterMarker) {
        if (bWide) {
            // A second marker where the length of the wide string belongs.
            throw CArchiveException(CArchiveException::ECause::BadFormat, m_strFileName);
        }
        bWide = true;
        // Reads the wide string's own length in the same forms; a second marker throws, so the
        // recursion goes at most one level deep.
        return ReadStringLength(bWide);
    }
    // 0xFFFF means a 32-bit length follows.
    return length == kWordLengthEscape ? ReadLittleEndian(4) : length;
}

std::string CArchive::ReadWideCharacters(uint32_t nUnits)
{
    // Two bytes per unit. The bytes are read before the vector is sized, so a short file fails
    // before the allocation.
    const std::string bytes = ReadBytes(2 * static_cast<size_t>(nUnits));
    std::vector<uint16_t> units(nUnits);
    for (size_t i = 0; i < units.size(); ++i) {
        units[i] = static_cast<uint16_t>(static_cast<uint8_t>(bytes[2 * i]) |
                                         (static_cast<uint8_t>(bytes[2 * i + 1]) << 8));
    }
    return Utf8FromUtf16(units);
}

void CArchive::WriteLittleEndian(uint32_t value, int nBytes)
{
    for (int i = 0; i < nBytes; ++i) {
        m_bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

uint32_t CArchive::ReadLittleEndian(int nBytes)
{
    const std::string bytes = ReadBytes(static_cast<size_t>(nBytes));
    uint32_t value = 0;
    for (int i = 0; i < nBytes; ++i) {
        // For example, bytes 2C 01 give 0x012C.
        value |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[i])) << (8 * i);
    }
    return value;
}

std::string CArchive::ReadBytes(size_t nBytes)
{
    std::string bytes;
    while (bytes.size() < nBytes) {
        const size_t nHave = bytes.size();
        // For example, a claimed length of 200000 with 70000 bytes left fails on the second 64 KiB
        // piece, after 128 KiB has been allocated.
        const size_t nPiece = std::min(kReadPiece, nBytes - nHave);
        bytes.resize(nHave + nPiece);
        // Any short read is an error, and the partly filled string is discarded.
        if (m_pSource->Read(reinterpret_cast<uint8_t*>(bytes.data() + nHave), nPiece) != nPiece) {
            throw CArchiveException(CArchiveException::ECause::EndOfFile, m_strFileName);
        }
    }
    return bytes;
}
