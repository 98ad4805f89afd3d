#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

// A reply of the unit made of 12-character records ":0IIIIVVVVxx": index and value as four
// hexadecimal digits each, most significant first; the last two characters carry nothing we
// use. A record may start at any position; anything between records is skipped one character
// at a time. A character that is not a hexadecimal digit counts as -1 and still enters the
// sum, so a damaged record decodes to some number, possibly negative: callers must range-check
// the index before they use it.
class CRecordReply {
public:
    static constexpr size_t kRecordLength = 12;
    static constexpr size_t kStatusLength = 9 * kRecordLength;
    static constexpr size_t kConnectorLength = 129 * kRecordLength;

    struct SRecord {
        int nIndex;
        int nValue;
        bool operator==(const SRecord&) const = default;
    };

    // Takes at most kMaxLength characters; the rest of the buffer stays zero, so a record
    // that starts near the end reads zero bytes (digit value -1) past the reply, never past
    // the buffer.
    explicit CRecordReply(std::string_view text);

    std::vector<SRecord> Records() const;

    static int HexDigit(char c);

private:
    static constexpr size_t kBufferSize = 2048;
    static constexpr size_t kMaxLength = kBufferSize - kRecordLength;

    bool IsRecordStart(size_t position) const;
    int HexNumber(size_t position) const;

    std::array<char, kBufferSize> m_text{};
    size_t m_nLength;
};
