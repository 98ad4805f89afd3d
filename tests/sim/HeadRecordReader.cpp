/*
 * Decodes a "*CM" reply into 1024 sixteen-bit words and reads head fields out of them. The
 * constructor parses each 12-character record: four hex digits at character 2 give the index and
 * four at character 6 give the value. Each value goes both into the arrival list and into the word
 * array, and for types 2 and 3 four word pairs are then swapped. Every accessor reads
 * little-endian bytes through Read and chooses its byte offsets by switching on Type(), which
 * comes from bytes 8..11, that is words 4 and 5.
 */
#include "HeadRecordReader.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <utility>

namespace {

// The word array holds 1024 words, so byte offsets 0..2047 are readable. Record indexes are
// expected to fall below this count.
constexpr int kWords = 1024;
// Each record is 12 characters; a trailing partial record fails the loop test and is skipped.
constexpr size_t kRecordLength = 12;

int Hex(const std::string& text)
{
    // strtol with base 16 reads up to the first non-hex character and yields 0 when none is read.
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 16));
}

}  // namespace

CHeadRecordReader::CHeadRecordReader(const std::string& reply) : m_words(kWords, 0)
{
    for (size_t at = 0; at + kRecordLength <= reply.size(); at += kRecordLength) {
        const int index = Hex(reply.substr(at + 2, 4));
        const auto value = static_cast<uint16_t>(Hex(reply.substr(at + 6, 4)));
        // The arrival list grows to the highest index plus one. Indexes not sent stay 0, and a
        // repeated index keeps its last value.
        if (m_received.size() <= static_cast<size_t>(index)) {
            m_received.resize(index + 1);
        }
        m_received[index] = value;
        m_words[index] = value;
    }
    // The swap runs only after all records are in, because Type() needs words 4 and 5. Only
    // m_words is swapped, so m_received keeps the order of arrival.
    if (Type() == 2 || Type() == 3) {
        for (auto [a, b] : {std::pair{21, 22}, {81, 82}, {83, 84}, {99, 100}}) {
            std::swap(m_words[a], m_words[b]);
        }
    }
}

std::string CHeadRecordReader::Name() const
{
    // The name's byte offset depends on the type. Unknown types, including 0 from an empty input,
    // read from byte 19.
    switch (Type()) {
        case 2:
        case 3:
            return Text(52);
        case 1003:
        case 1004:
            return Text(48);
        default:
            return Text(19);
    }
}

std::string CHeadRecordReader::Serial() const
{
    return Text(Type() == 1003 || Type() == 1004 ? 80 : 12);
}

int CHeadRecordReader::LowestRow(bool energyMode) const
{
    return Row(energyMode, false);
}

int CHeadRecordReader::HighestRow(bool energyMode) const
{
    return Row(energyMode, true);
}

int CHeadRecordReader::Row(bool energyMode, bool highest) const
{
    switch (Type()) {
        case 1003:
        case 1004: {
            // The stored row is offset by 13. The lowest row is two lower when the float at byte
            // 44 exceeds 9.9e-05.
            int row = Int32(highest ? 28 : 24) + 13;
            if (!highest && Float32(44) > 9.9e-05f) {
                row -= 2;
            }
            return row;
        }
        case 2:
        case 3: {
            if (energyMode) {
                return Int32(highest ? 88 : 84) + 13;
            }
            const std::string prefix = Name().substr(0, 3);
            const bool lowPower = Type() == 3 && (prefix == "HVN" || prefix == " 81");
            // Power rows are stored as an unsigned offset from base row 21, and type 3 heads whose
            // name starts "HVN" or " 81" count from 8 lower. A stored 1 thus gives 1 + 21 - 8 =
            // 14.
            return UInt16(highest ? 172 : 170) + 21 - (lowPower ? 8 : 0);
        }
        case 3004:
            return Int16(highest ? 52 : 50);
        case 3005:
            return Int16(highest ? 40 : 38);
        default:
            // -1 for any type without a row layout, including an empty input.
            return -1;
    }
}

int CHeadRecordReader::SmartCount() const
{
    // The entry count is an int16 at byte 54 for type 3004 and at byte 42 otherwise, capped at 40.
    return std::min<int>(Int16(Type() == 3004 ? 54 : 42), 40);
}

std::vector<int> CHeadRecordReader::Wavelengths() const
{
    if (Type() != 3004 && Type() != 3005) {
        return {};
    }
    const int firstOffset = Type() == 3004 ? 56 : 44;
    const int stepBase = Type() == 3004 ? 62 : 50;
    // The first wavelength is an unsigned 16-bit value. Each later one adds a signed byte, so
    // neighbouring entries can differ only by -128..127 nm. The table always has at least its
    // first entry.
    float nm = UInt16(firstOffset);
    std::vector<int> table{static_cast<int>(nm)};
    for (int i = 1; i < SmartCount(); ++i) {
        nm += static_cast<int8_t>(Read(stepBase + i, 1));
        table.push_back(static_cast<int>(nm));
    }
    return table;
}

std::vector<float> CHeadRecordReader::Corrections() const
{
    switch (Type()) {
        case 3004:
            return Packed(60, 102);
        case 3005:
            return Packed(48, 90);
        case 3:
        case 1003:
        case 1004: {
            std::vector<float> factors;
            for (int i = 0; i < 20; ++i) {
                const bool secondHalf = Type() == 3 && i >= 10;
                // Twenty floats of 4 bytes each. For type 3, entries 10..19 come from bytes
                // 202..238, while every other entry is at 92 + 4i.
                factors.push_back(Float32((secondHalf ? 162 : 92) + 4 * i));
            }
            return factors;
        }
        default:
            return {};
    }
}

std::vector<float> CHeadRecordReader::AttenuatorCorrections() const
{
    return Type() == 3005 ? Packed(49, 170) : std::vector<float>{};
}

std::vector<float> CHeadRecordReader::Packed(int exponentOffset, int wordBase) const
{
    // One exponent byte is shared by all entries. Each word's top 4 bits are added to that
    // exponent, and its low 12 bits become the top mantissa bits. With exponent 127, word 0x0800
    // gives 1.5f and word 0x2800 gives exponent 129, so 1.5 x 4 = 6.0f. The sign bit is never set.
    const uint32_t exponent = Read(exponentOffset, 1);
    std::vector<float> factors;
    for (int i = 0; i < SmartCount(); ++i) {
        const uint32_t w = UInt16(wordBase + 2 * i);
        factors.push_back(
            std::bit_cast<float>(((exponent + (w >> 12)) << 23) | ((w & 0x0FFF) << 11)));
    }
    return factors;
}

float CHeadRecordReader::Float32(int offset) const
{
    return std::bit_cast<float>(Read(offset, 4));
}

uint32_t CHeadRecordReader::Read(int offset, int size) const
{
    uint32_t value = 0;
    // Bytes are taken from the highest offset down, so offset itself lands in the low byte. An
    // even byte is a word's low half, an odd byte its high half. Read(8, 4) therefore joins word 4
    // (low) and word 5 (high).
    for (int i = size - 1; i >= 0; --i) {
        const int byte = offset + i;
        value = (value << 8) | ((m_words[byte / 2] >> (8 * (byte % 2))) & 0xFF);
    }
    return value;
}

std::string CHeadRecordReader::Text(int offset) const
{
    std::string text;
    // Stops at the first NUL or at the end of the 2048 bytes, so a stored name needs a NUL inside
    // the record.
    for (int byte = offset; byte < 2 * kWords; ++byte) {
        const char c = static_cast<char>(Read(byte, 1));
        if (c == '\0') {
            break;
        }
        text += c;
    }
    return text;
}
