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

// Float factors of types 3, 1003, 1004; type 3 keeps entries from 10 on further up.
constexpr int kFactors = 92;
constexpr int kType3UpperFactors = 162;
constexpr int kType3UpperFrom = 10;

// Byte offsets of the own table of types 3004 and 3005; step i is stored at nSteps + i.
struct STableLayout {
    int nCount;
    int nFirst;
    int nSteps;
    int nExponent;
    int nFactors;
    int nAttenuatorExponent;  // 0: no attenuator factors
    int nAttenuatorFactors;
};
constexpr STableLayout k3004Table{54, 56, 62, 60, 102, 0, 0};
constexpr STableLayout k3005Table{42, 44, 50, 48, 90, 49, 170};

const STableLayout& TableOf(int nType)
{
    return nType == 3004 ? k3004Table : k3005Table;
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
    if (m_nType == 2) {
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
        case 2:
            return 1.0f;
        case 3:
        case 1003:
        case 1004:
            if (i < 0 || i >= kBuiltInEntries) {
                return kNotCalibrated;
            }
            return m_record.Float32(
                (m_nType == 3 && i >= kType3UpperFrom ? kType3UpperFactors : kFactors) + 4 * i);
        case 3004:
        case 3005:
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
    if (m_nType != 3005 || i < 0 || i >= TableEntries()) {
        return 0.0f;
    }
    return PackedFactor(k3005Table.nAttenuatorExponent, k3005Table.nAttenuatorFactors, i);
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
