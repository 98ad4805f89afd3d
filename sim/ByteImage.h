#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace kelvra {

// A little-endian byte image of a record of 16-bit words (word k = bytes 2k, 2k + 1), written
// field by field at byte offsets. A field outside the record is an error in the layout and
// throws std::out_of_range; a text too long for its field throws std::invalid_argument.
class CByteImage {
public:
    explicit CByteImage(size_t words) : m_bytes(2 * words, 0) {}

    void PutUInt8(size_t offset, uint8_t value);
    void PutInt8(size_t offset, int8_t value) { PutUInt8(offset, static_cast<uint8_t>(value)); }
    void PutUInt16(size_t offset, uint16_t value) { Put(offset, value, 2); }
    void PutInt16(size_t offset, int16_t value) { Put(offset, static_cast<uint16_t>(value), 2); }
    void PutInt32(size_t offset, int32_t value) { Put(offset, static_cast<uint32_t>(value), 4); }
    void PutFloat(size_t offset, float value);
    // The text and its terminating NUL must fit in the capacity bytes the layout gives it.
    void PutText(size_t offset, std::string_view text, size_t capacity);

    std::vector<uint16_t> Words() const;

private:
    void Put(size_t offset, uint32_t value, size_t size);

    std::vector<uint8_t> m_bytes;
};

}  // namespace kelvra
