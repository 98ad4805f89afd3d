#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Reads a "*CM" reply back the way the program does: each record's value becomes the word at
// its index, the thermal heads' swapped word pairs are put right, and the stored scale rows
// are moved onto the scale table by the program's fixed offsets. Written from the record
// layout, independently of the unit's builder, so that the two check each other.
class CHeadRecordReader {
public:
    explicit CHeadRecordReader(const std::string& reply);

    // The words as they arrived, before any swap.
    const std::vector<uint16_t>& ReceivedWords() const { return m_received; }
    int Type() const { return Int32(8); }
    std::string Name() const;
    std::string Serial() const;
    int LowestRow(bool energyMode) const;
    int HighestRow(bool energyMode) const;
    // Types 3004 / 3005 decode their own table; the others have no list in the record.
    std::vector<int> Wavelengths() const;
    std::vector<float> Corrections() const;
    std::vector<float> AttenuatorCorrections() const;
    float Float32(int offset) const;

private:
    uint32_t Read(int offset, int size) const;
    int16_t Int16(int offset) const { return static_cast<int16_t>(Read(offset, 2)); }
    uint16_t UInt16(int offset) const { return static_cast<uint16_t>(Read(offset, 2)); }
    int32_t Int32(int offset) const { return static_cast<int32_t>(Read(offset, 4)); }
    std::string Text(int offset) const;
    int Row(bool energyMode, bool highest) const;
    int SmartCount() const;
    std::vector<float> Packed(int exponentOffset, int wordBase) const;

    std::vector<uint16_t> m_received;
    std::vector<uint16_t> m_words;
};
