/*
 * Copies a reply into a fixed zeroed buffer and scans it for records, reading each record's index
 * and value as four hex digits.
 */
#include "link/RecordReply.h"

#include <algorithm>

namespace {
constexpr size_t kIndexOffset = 2;
constexpr size_t kValueOffset = 6;
constexpr size_t kDigitsPerNumber = 4;
}  // namespace

CRecordReply::CRecordReply(std::string_view text) : m_nLength(std::min(text.size(), kMaxLength))
{
    std::copy_n(text.begin(), m_nLength, m_text.begin());
}

std::vector<CRecordReply::SRecord> CRecordReply::Records() const
{
    std::vector<SRecord> records;
    size_t position = 0;
    while (position < m_nLength) {
        if (!IsRecordStart(position)) {
            ++position;
            continue;
        }
        // Example: ":0001A00FFxx" gives index 0x001A = 26 and value 0x00FF = 255, and the scan
        // then jumps past all 12 characters.
        records.push_back({HexNumber(position + kIndexOffset), HexNumber(position + kValueOffset)});
        position += kRecordLength;
    }
    return records;
}

int CRecordReply::HexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

bool CRecordReply::IsRecordStart(size_t position) const
{
    return m_text[position] == ':' && m_text[position + 1] == '0';
}

int CRecordReply::HexNumber(size_t position) const
{
    int number = 0;
    for (size_t i = 0; i < kDigitsPerNumber; ++i) {
        // Shifts in one hex digit per step: for "001A" the number runs 0, 0, 1, 26.
        number = number * 16 + HexDigit(m_text[position + i]);
    }
    return number;
}
