#include "archive/Archive.h"

#include <bit>
#include <utility>

namespace {

// Length prefixes of a string: a byte, then a 16-bit and a 32-bit escape.
constexpr uint32_t kByteLengthEscape = 0xFF;
constexpr uint32_t kWordLengthEscape = 0xFFFF;
// In the 16-bit slot this value announces 16-bit characters, which this program never
// writes; it is never a length, so a writer moves to the 32-bit form before reaching it.
constexpr uint32_t kWideCharacterMarker = 0xFFFE;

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

CArchive::CArchive(bool bLoading, std::vector<uint8_t> bytes, std::string strFileName)
    : m_bLoading(bLoading), m_bytes(std::move(bytes)), m_strFileName(std::move(strFileName))
{
}

CArchive CArchive::ForStoring(std::string strFileName)
{
    return CArchive(false, {}, std::move(strFileName));
}

CArchive CArchive::ForLoading(std::vector<uint8_t> bytes, std::string strFileName)
{
    return CArchive(true, std::move(bytes), std::move(strFileName));
}

void CArchive::WriteInt32(int32_t value)
{
    WriteLittleEndian(static_cast<uint32_t>(value), 4);
}

void CArchive::WriteFloat(float value)
{
    WriteLittleEndian(std::bit_cast<uint32_t>(value), 4);
}

void CArchive::WriteString(const std::string& text)
{
    const size_t length = text.size();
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
    uint32_t length = ReadLittleEndian(1);
    if (length == kByteLengthEscape) {
        length = ReadLittleEndian(2);
        if (length == kWideCharacterMarker) {
            throw CArchiveException(CArchiveException::ECause::BadFormat, m_strFileName);
        }
        if (length == kWordLengthEscape) {
            length = ReadLittleEndian(4);
        }
    }
    // Checked before allocating, so a damaged length cannot ask for gigabytes.
    RequireBytes(length);
    const auto first = m_bytes.begin() + static_cast<std::ptrdiff_t>(m_nPosition);
    std::string text(first, first + length);
    m_nPosition += length;
    return text;
}

void CArchive::WriteLittleEndian(uint32_t value, int nBytes)
{
    for (int i = 0; i < nBytes; ++i) {
        m_bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

uint32_t CArchive::ReadLittleEndian(int nBytes)
{
    RequireBytes(static_cast<size_t>(nBytes));
    uint32_t value = 0;
    for (int i = 0; i < nBytes; ++i) {
        value |= static_cast<uint32_t>(m_bytes[m_nPosition++]) << (8 * i);
    }
    return value;
}

void CArchive::RequireBytes(size_t nBytes) const
{
    if (nBytes > m_bytes.size() - m_nPosition) {
        throw CArchiveException(CArchiveException::ECause::EndOfFile, m_strFileName);
    }
}
