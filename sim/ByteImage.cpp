/*
 * Every field goes through Put, which bounds-checks the offset and writes the value low byte
 * first; Words then rebuilds each 16-bit word from its byte pair.
 */
#include "sim/ByteImage.h"

#include <bit>
#include <stdexcept>

namespace kelvra {

void CByteImage::PutUInt8(size_t offset, uint8_t value)
{
    Put(offset, value, 1);
}

void CByteImage::PutFloat(size_t offset, float value)
{
    // The float is stored by its bit pattern.
    Put(offset, std::bit_cast<uint32_t>(value), 4);
}

void CByteImage::PutText(size_t offset, std::string_view text, size_t capacity)
{
    // The NUL needs a byte too: a 5-character text needs a capacity of at least 6.
    if (text.size() + 1 > capacity) {
        throw std::invalid_argument("text too long for its field in the head record");
    }
    for (size_t i = 0; i < text.size(); ++i) {
        PutUInt8(offset + i, static_cast<uint8_t>(text[i]));
    }
    PutUInt8(offset + text.size(), 0);
}

void CByteImage::Put(size_t offset, uint32_t value, size_t size)
{
    // The check comes before any byte is written.
    if (offset + size > m_bytes.size()) {
        throw std::out_of_range("field outside the head record");
    }
    for (size_t i = 0; i < size; ++i) {
        // For 0x1234 with size 2, byte offset gets 0x34 and offset + 1 gets 0x12.
        m_bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
    }
}

std::vector<uint16_t> CByteImage::Words() const
{
    std::vector<uint16_t> words(m_bytes.size() / 2);
    for (size_t k = 0; k < words.size(); ++k) {
        words[k] = static_cast<uint16_t>(m_bytes[2 * k] | (m_bytes[2 * k + 1] << 8));
    }
    return words;
}

}  // namespace kelvra
