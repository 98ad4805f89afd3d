#include "channel/HeadRecord.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "channel/HeadType.h"
#include "channel/MonitorScales.h"

namespace {

// Byte offsets of the fields by detector type.
struct SLayout {
    int nName;
    int nSerial;
};
constexpr SLayout kThermalLayout{52, 12};
constexpr SLayout kEnergyLayout{48, 80};  // energy heads with the built-in wavelengths
constexpr SLayout kTableLayout{19, 12};   // heads with their own wavelength table

// Thermal heads: power rows are uint16, energy-mode rows int32.
constexpr int kThermalPowerLowest = 170;
constexpr int kThermalPowerHighest = 172;
constexpr int kThermalEnergyLowest = 84;
constexpr int kThermalEnergyHighest = 88;
constexpr int kThermalEnergyCalibration = 198;  // float32
// Energy heads with the built-in wavelengths: int32.
constexpr int kEnergyLowest = 24;
constexpr int kEnergyHighest = 28;
constexpr int kEnergyCalibration = 44;  // float32
// The energy head with its own table, and the photodiode: int16.
constexpr int kEnergyWithTableLowest = 50;
constexpr int kEnergyWithTableHighest = 52;
constexpr int kPhotodiodeLowest = 38;
constexpr int kPhotodiodeHighest = 40;

// The head counts its ranges from its own first range; these shifts place them on the scale
// table: thermal power rows 21 up, energy rows 13 up; energy heads calibrated above 9.9e-05
// start two rows lower, thermal heads named "HVN..." or " 81..." eight rows lower.
constexpr int kThermalPowerShift = 21;
constexpr int kEnergyShift = 13;
constexpr float kSensitiveEnergyCalibration = 9.9e-05f;
constexpr int kSensitiveEnergyShift = -2;
constexpr int kLowPowerShift = -8;
constexpr const char* kLowPowerNames[] = {"HVN", " 81"};
constexpr std::size_t kLowPowerNameLength = 3;

// The energy heads that use the built-in wavelength list share one layout.
bool HasEnergyLayout(int32_t nType)
{
    return nType == HeadType::kEnergy || nType == HeadType::kEnergyAttenuated;
}

SLayout LayoutOf(int32_t nType)
{
    if (HeadType::IsThermal(nType)) {
        return kThermalLayout;
    }
    return HasEnergyLayout(nType) ? kEnergyLayout : kTableLayout;
}

}  // namespace

std::string CHeadRecord::DetectorName() const
{
    return Text(LayoutOf(DetectorType()).nName);
}

std::string CHeadRecord::SerialNumber() const
{
    return Text(LayoutOf(DetectorType()).nSerial);
}

int CHeadRecord::LowestScaleRow(bool bEnergyRange) const
{
    return ScaleRow(kThermalPowerLowest, kThermalEnergyLowest, kEnergyLowest,
                    kEnergyWithTableLowest, kPhotodiodeLowest, bEnergyRange);
}

int CHeadRecord::HighestScaleRow(bool bEnergyRange) const
{
    return ScaleRow(kThermalPowerHighest, kThermalEnergyHighest, kEnergyHighest,
                    kEnergyWithTableHighest, kPhotodiodeHighest, bEnergyRange);
}

int CHeadRecord::ScaleRow(int nThermalPower, int nThermalEnergy, int nEnergy, int nEnergyWithTable,
                          int nPhotodiode, bool bEnergyRange) const
{
    int nRow = -1;
    switch (DetectorType()) {
        case HeadType::kThermalBroadband:
        case HeadType::kThermalCalibrated:
            nRow = bEnergyRange ? Int32(nThermalEnergy) : UInt16(nThermalPower);
            break;
        case HeadType::kEnergy:
        case HeadType::kEnergyAttenuated:
            nRow = Int32(nEnergy);
            break;
        case HeadType::kEnergyWithTable:
            nRow = Int16(nEnergyWithTable);
            break;
        case HeadType::kPhotodiode:
            nRow = Int16(nPhotodiode);
            break;
        default:
            return -1;
    }
    // Callers index the scale table with these rows.
    return std::clamp(nRow, 0, CMonitorScales::kRowCount - 1);
}

float CHeadRecord::EnergyModeCalibration() const
{
    return HeadType::IsThermal(DetectorType()) ? Float32(kThermalEnergyCalibration) : 0.0f;
}

void CHeadRecord::AdjustScaleRows()
{
    const int32_t nType = DetectorType();
    if (HasEnergyLayout(nType)) {
        AddToInt32(kEnergyLowest, kEnergyShift);
        AddToInt32(kEnergyHighest, kEnergyShift);
        if (Float32(kEnergyCalibration) > kSensitiveEnergyCalibration) {
            AddToInt32(kEnergyLowest, kSensitiveEnergyShift);
        }
    } else if (HeadType::IsThermal(nType)) {
        AddToUInt16(kThermalPowerLowest, kThermalPowerShift);
        AddToUInt16(kThermalPowerHighest, kThermalPowerShift);
        if (nType == HeadType::kThermalCalibrated) {
            const std::string strName = DetectorName();
            for (const char* pszLowPower : kLowPowerNames) {
                if (strName.compare(0, kLowPowerNameLength, pszLowPower) == 0) {
                    AddToUInt16(kThermalPowerLowest, kLowPowerShift);
                    AddToUInt16(kThermalPowerHighest, kLowPowerShift);
                }
            }
        }
        AddToInt32(kThermalEnergyLowest, kEnergyShift);
        AddToInt32(kThermalEnergyHighest, kEnergyShift);
    }
}

uint8_t CHeadRecord::Byte(int nOffset) const
{
    if (nOffset < 0 || nOffset >= kBytes) {
        return 0;
    }
    const uint16_t word = m_connector[nOffset / 2];
    return static_cast<uint8_t>(nOffset % 2 == 0 ? word & 0xFF : word >> 8);
}

float CHeadRecord::Float32(int nOffset) const
{
    return std::bit_cast<float>(Read(nOffset, 4));
}

std::string CHeadRecord::Text(int nOffset) const
{
    std::string text;
    for (int n = nOffset; n >= 0 && n < kBytes && Byte(n) != 0; ++n) {
        text += static_cast<char>(Byte(n));
    }
    return text;
}

uint32_t CHeadRecord::Read(int nOffset, int nSize) const
{
    if (nOffset < 0 || nOffset > kBytes - nSize) {
        return 0;
    }
    uint32_t value = 0;
    for (int n = nSize - 1; n >= 0; --n) {
        value = value << 8 | Byte(nOffset + n);
    }
    return value;
}

void CHeadRecord::Write(int nOffset, int nSize, uint32_t value)
{
    for (int n = 0; n < nSize; ++n, value >>= 8) {
        const int nByte = nOffset + n;
        uint16_t& word = m_connector[nByte / 2];
        word = nByte % 2 == 0 ? static_cast<uint16_t>((word & 0xFF00) | (value & 0xFF))
                              : static_cast<uint16_t>((word & 0x00FF) | (value & 0xFF) << 8);
    }
}

// Both adjustments wrap like the head's own integer fields would.
void CHeadRecord::AddToUInt16(int nOffset, int nDelta)
{
    Write(nOffset, 2, static_cast<uint32_t>(UInt16(nOffset) + nDelta));
}

void CHeadRecord::AddToInt32(int nOffset, int nDelta)
{
    Write(nOffset, 4, static_cast<uint32_t>(Int32(nOffset)) + static_cast<uint32_t>(nDelta));
}
