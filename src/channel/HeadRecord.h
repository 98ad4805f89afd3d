#pragma once

#include <array>
#include <cstdint>
#include <string>

// The calibration and identity record a detector head carries, kept word by word as the unit
// sends it and read as its little-endian byte image (word k = bytes 2k, 2k + 1). The layout
// depends on the detector type held in words 4 and 5 (HeadType). Every read stays inside the
// record: a field that does not fit reads as 0 and a text ends at the record's end.
struct CHeadRecord {
    static constexpr int kWords = 1024;
    static constexpr int kBytes = 2 * kWords;
    static constexpr int kTypeWord = 4;

    std::array<uint16_t, kWords> m_connector{};

    // The detector type code, read in place from words 4 (low) and 5 (high) so that it always
    // follows the record. Read for every sample, so it reads the two words directly: the same
    // value as Int32(8).
    int32_t DetectorType() const
    {
        return static_cast<int32_t>(static_cast<uint32_t>(m_connector[kTypeWord]) |
                                    static_cast<uint32_t>(m_connector[kTypeWord + 1]) << 16);
    }

    std::string DetectorName() const;
    std::string SerialNumber() const;
    // Lowest / highest scale-table row the head supports; for thermal heads bEnergyRange picks
    // the energy-mode range instead of the power range. -1 for an unsupported type; a damaged
    // record's rows are held inside the table.
    int LowestScaleRow(bool bEnergyRange) const;
    int HighestScaleRow(bool bEnergyRange) const;
    // Above 0 when a thermal head can measure single-shot energy; 0 for other types.
    float EnergyModeCalibration() const;
    // The head stores its rows relative to its own range numbering; moves them onto the scale
    // table once per connector reply.
    void AdjustScaleRows();

    uint8_t Byte(int nOffset) const;
    int16_t Int16(int nOffset) const { return static_cast<int16_t>(Read(nOffset, 2)); }
    uint16_t UInt16(int nOffset) const { return static_cast<uint16_t>(Read(nOffset, 2)); }
    int32_t Int32(int nOffset) const { return static_cast<int32_t>(Read(nOffset, 4)); }
    float Float32(int nOffset) const;
    std::string Text(int nOffset) const;  // up to the first NUL

private:
    uint32_t Read(int nOffset, int nSize) const;
    void Write(int nOffset, int nSize, uint32_t value);
    void AddToUInt16(int nOffset, int nDelta);
    void AddToInt32(int nOffset, int nDelta);
    int ScaleRow(int nThermalPower, int nThermalEnergy, int nEnergy, int nEnergyWithTable,
                 int nPhotodiode, bool bEnergyRange) const;
};
