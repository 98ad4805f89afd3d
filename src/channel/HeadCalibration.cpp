#include "channel/HeadCalibration.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace {

// Wavelengths (nm) of the heads without a table of their own.
constexpr int kBuiltInWavelengths[CHeadCalibration::kBuiltInEntries] = {
    193, 213, 248, 266, 308, 337, 355,  488,  514,  532,
    578, 632, 694, 720, 810, 980, 1064, 1550, 2100, 10600,
};

// Float factors of the calibrated thermal head and the energy heads with the built-in list; the
// thermal head keeps entries from 10 on further up.
constexpr int kFactors = 92;
constexpr int kThermalUpperFactors = 162;
constexpr int kThermalUpperFrom = 10;

// Byte offsets of the heads' own tables; step i is stored at nSteps + i.
struct STableLayout {
    int nCount;
    int nFirst;
    int nSteps;
    int nExponent;
    int nFactors;
    int nAttenuatorExponent;  // 0: no attenuator factors
    int nAttenuatorFactors;
};
constexpr STableLayout kEnergyTable{54, 56, 62, 60, 102, 0, 0};
constexpr STableLayout kPhotodiodeTable{42, 44, 50, 48, 90, 49, 170};

const STableLayout& TableOf(int nType)
{
    return nType == HeadType::kEnergyWithTable ? kEnergyTable : kPhotodiodeTable;
}

constexpr float kNotCalibrated = -1.0f;

}  // namespace

CHeadCalibration::CHeadCalibration(const CHeadRecord& record)
    : m_record(record), m_nType(record.DetectorType())
{
}

int CHeadCalibration::TableEntries() const
{
    return std::clamp<int>(m_record.Int16(TableOf(m_nType).nCount), 1, kMaxTableEntries);
}

int CHeadCalibration::Wavelength(int i) const
{
    if (HeadType::IsBroadband(m_nType)) {
        return -1;
    }
    if (!HasOwnTable()) {
        return i >= 0 && i < kBuiltInEntries ? kBuiltInWavelengths[i] : -1;
    }
    if (i < 0 || i >= TableEntries()) {
        return -1;
    }
    // Each entry is the previous one plus a signed step, summed as the head does, in single
    // precision.
    const STableLayout& table = TableOf(m_nType);
    float fWavelength = m_record.UInt16(table.nFirst);
    for (int n = 1; n <= i; ++n) {
        fWavelength += static_cast<int8_t>(m_record.Byte(table.nSteps + n));
    }
    return static_cast<int>(fWavelength);
}

float CHeadCalibration::Correction(int i) const
{
    switch (m_nType) {
        case HeadType::kThermalBroadband:
            return 1.0f;
        case HeadType::kThermalCalibrated:
        case HeadType::kEnergy:
        case HeadType::kEnergyAttenuated: {
            if (i < 0 || i >= kBuiltInEntries) {
                return kNotCalibrated;
            }
            const bool bUpper = m_nType == HeadType::kThermalCalibrated && i >= kThermalUpperFrom;
            return m_record.Float32((bUpper ? kThermalUpperFactors : kFactors) + 4 * i);
        }
        case HeadType::kEnergyWithTable:
        case HeadType::kPhotodiode:
            if (i < 0 || i >= TableEntries()) {
                return kNotCalibrated;
            }
            return PackedFactor(TableOf(m_nType).nExponent, TableOf(m_nType).nFactors, i);
        default:
            return kNotCalibrated;
    }
}

float CHeadCalibration::AttenuatorCorrection(int i) const
{
    if (!HeadType::HasAttenuatorCalibration(m_nType) || i < 0 || i >= TableEntries()) {
        return 0.0f;
    }
    return PackedFactor(kPhotodiodeTable.nAttenuatorExponent, kPhotodiodeTable.nAttenuatorFactors,
                        i);
}

// A factor is stored as 16 bits against a shared exponent byte: the top four bits add to the
// exponent, the low twelve are the leading mantissa bits of an IEEE single.
float CHeadCalibration::PackedFactor(int nExponentOffset, int nWordsOffset, int i) const
{
    const uint32_t exponent = m_record.Byte(nExponentOffset);
    const uint32_t word = m_record.UInt16(nWordsOffset + 2 * i);
    const uint32_t bits = ((exponent + (word >> 12)) << 23) | ((word & 0x0FFF) << 11);
    return std::bit_cast<float>(bits);
}

// With the attenuator in, a head with its own table is judged by its attenuator factors. Only
// the photodiode has any; the energy head with a table of its own reads 0 for all of them, so
// with its attenuator flag set (a status file saved with another head can set it) none of its
// wavelengths counts as calibrated.
bool CHeadCalibration::IsMarkedUncalibrated(int i, bool bAttenuator) const
{
    if (HasOwnTable() && bAttenuator) {
        return AttenuatorCorrection(i) < kMinAttenuatorFactor;
    }
    return Correction(i) < 0.0f;
}

int CHeadCalibration::MaxWavelength(bool bAttenuator) const
{
    int i = (HasOwnTable() ? kMaxTableEntries : kBuiltInEntries) - 1;
    while (i > 0 && IsMarkedUncalibrated(i, bAttenuator)) {
        --i;
    }
    // With nothing calibrated the scan ends on entry 0, which is reported all the same.
    return Wavelength(i);
}

int CHeadCalibration::MinWavelength(bool bAttenuator) const
{
    const int nEnd = HasOwnTable() ? kMaxTableEntries : kBuiltInEntries;
    int i = 0;
    while (i < nEnd && IsMarkedUncalibrated(i, bAttenuator)) {
        ++i;
    }
    return Wavelength(i);  // -1 past the end: nothing calibrated
}
