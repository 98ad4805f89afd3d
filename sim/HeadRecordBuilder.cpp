/*
 * Serialises a CDetectorHead into a zeroed CByteImage of kWords words and returns those words.
 * Build first checks that the head's row ranges lie on the scale table. It then writes the type at
 * offset 8 and hands off to the writer for the head's layout: thermal, pyroelectric, smart energy
 * or smart power. Each writer puts text, rows, floats and correction tables at fixed offsets, and
 * calls Require, which throws std::invalid_argument, when the head does not fit.
 */
#include "sim/HeadRecordBuilder.h"

#include <stdexcept>
#include <string>

#include "sim/HeadCatalog.h"
#include "sim/PackedFactors.h"
#include "sim/ScaleRows.h"

namespace kelvra {

namespace {

constexpr size_t kTypeOffset = 8;
constexpr int kThermalPowerRowShift = 21;
constexpr int kLowPowerThermalRowShift = 21 - 8;
constexpr int kEnergyRowShift = 13;
constexpr int kSensitivePyroExtraRows = 2;
constexpr float kSensitivePyroThreshold = 9.9e-05f;
// 40 keeps the step bytes clear of the factor tables: smart-energy steps end by 62 + 39 = 101,
// before 102, and smart-power steps end by 50 + 39 = 89, before 90.
constexpr size_t kMaxSmartWavelengths = 40;

void Require(bool condition, const char* what)
{
    if (!condition) {
        throw std::invalid_argument(what);
    }
}

int StoredRow(int row, int shift)
{
    return row - shift;
}

// Type-3 heads made for low powers are numbered from a lower base row; the program knows
// them by the start of their name.
bool IsLowPowerThermal(const CDetectorHead& head)
{
    // substr(0, 3) takes whatever there is when the name is shorter than three characters.
    const std::string prefix = head.m_strName.substr(0, 3);
    return head.m_nType == 3 && (prefix == "HVN" || prefix == " 81");
}

}  // namespace

std::vector<uint16_t> CHeadRecordBuilder::Build(const CDetectorHead& head)
{
    // Both modes are checked because thermal heads change range with energy mode; for other types
    // Rows returns the same range twice.
    for (bool energyMode : {false, true}) {
        const CScaleRange rows = head.Rows(energyMode);
        Require(CScaleRows::IsRow(rows.m_nLowest) && CScaleRows::IsRow(rows.m_nHighest) &&
                    rows.m_nLowest <= rows.m_nHighest,
                "scale rows outside the scale table");
    }
    CByteImage image(kWords);
    // Written for every type, so an empty input carries type 0 and nothing else.
    image.PutInt32(kTypeOffset, head.m_nType);
    switch (head.m_nType) {
        case 2:
        case 3:
            PutThermal(image, head);
            break;
        case 1003:
        case 1004:
            PutPyroelectric(image, head);
            break;
        case 3004:
            PutSmartEnergy(image, head);
            break;
        case 3005:
            PutSmartPower(image, head);
            break;
        default:
            break;  // an empty input: all zero
    }
    return image.Words();
}

void CHeadRecordBuilder::PutThermal(CByteImage& image, const CDetectorHead& head)
{
    image.PutText(12, head.m_strSerial, 30);
    image.PutText(52, head.m_strName, 32);
    // Example: "ZX-T300" is not a low-power head, so its power rows 21..29 are stored as 0..8 and
    // its energy rows 24..29 as 11..16.
    const int powerShift =
        IsLowPowerThermal(head) ? kLowPowerThermalRowShift : kThermalPowerRowShift;
    const int storedLowest = StoredRow(head.m_powerRows.m_nLowest, powerShift);
    const int storedHighest = StoredRow(head.m_powerRows.m_nHighest, powerShift);
    // The power rows go into unsigned 16-bit fields, so a row below the shift base has to be
    // rejected rather than wrapped.
    Require(storedLowest >= 0 && storedHighest <= UINT16_MAX,
            "thermal power rows below the head's base row");
    image.PutUInt16(170, static_cast<uint16_t>(storedLowest));
    image.PutUInt16(172, static_cast<uint16_t>(storedHighest));
    image.PutInt32(84, StoredRow(head.m_energyRows.m_nLowest, kEnergyRowShift));
    image.PutInt32(88, StoredRow(head.m_energyRows.m_nHighest, kEnergyRowShift));
    image.PutFloat(42, head.m_fSensitivityVPerW);
    image.PutFloat(162, head.m_fResponseSeconds);
    image.PutFloat(166, head.m_fMaxPowerW);
    image.PutFloat(198, head.m_fEnergyModeCalibration);
    if (head.m_nType == 3) {
        // Factors 0-9 follow the energy rows, factors 10-19 the energy-mode calibration.
        PutFloatCorrections(image, head, 92, 162);
    }
}

void CHeadRecordBuilder::PutPyroelectric(CByteImage& image, const CDetectorHead& head)
{
    image.PutText(48, head.m_strName, 32);
    image.PutText(80, head.m_strSerial, 12);
    const bool sensitive = head.m_fSensitivityVPerJ > kSensitivePyroThreshold;
    // Example: type 1004 at 2.5e-4 V/J is sensitive, so its lowest row 15 is stored as 15 - 11 =
    // 4; type 1003 at 5e-5 V/J stores its row 14 as 1.
    const int lowestShift = kEnergyRowShift - (sensitive ? kSensitivePyroExtraRows : 0);
    image.PutInt32(24, StoredRow(head.m_energyRows.m_nLowest, lowestShift));
    image.PutInt32(28, StoredRow(head.m_energyRows.m_nHighest, kEnergyRowShift));
    image.PutFloat(44, head.m_fSensitivityVPerJ);
    // Passing the same offset for both halves puts all 20 floats back to back, from 92 through
    // 171.
    PutFloatCorrections(image, head, 92, 92);
}

void CHeadRecordBuilder::PutSmartEnergy(CByteImage& image, const CDetectorHead& head)
{
    image.PutText(12, head.m_strSerial, 7);
    image.PutText(19, head.m_strName, 31);
    // Smart heads store true scale-table rows, so no shift is taken off.
    image.PutInt16(50, static_cast<int16_t>(head.m_energyRows.m_nLowest));
    image.PutInt16(52, static_cast<int16_t>(head.m_energyRows.m_nHighest));
    // The count, the first wavelength and the steps together rebuild the table; the catalog's
    // 26-entry 3004 table puts its steps at 63 to 87.
    image.PutInt16(54, static_cast<int16_t>(head.m_wavelengths.size()));
    image.PutUInt16(56, static_cast<uint16_t>(head.m_wavelengths.at(0)));
    PutWavelengthSteps(image, head, 62);
    Require(head.m_corrections.size() == head.m_wavelengths.size(),
            "one correction factor per wavelength");
    const CPackedFactors factors = CPackedFactors::Pack(head.m_corrections);
    image.PutUInt8(60, factors.m_nExponent);
    for (size_t i = 0; i < factors.m_words.size(); ++i) {
        image.PutUInt16(102 + 2 * i, factors.m_words[i]);
    }
}

void CHeadRecordBuilder::PutSmartPower(CByteImage& image, const CDetectorHead& head)
{
    image.PutText(12, head.m_strSerial, 7);
    image.PutText(19, head.m_strName, 19);
    image.PutInt16(38, static_cast<int16_t>(head.m_powerRows.m_nLowest));
    image.PutInt16(40, static_cast<int16_t>(head.m_powerRows.m_nHighest));
    image.PutInt16(42, static_cast<int16_t>(head.m_wavelengths.size()));
    image.PutUInt16(44, static_cast<uint16_t>(head.m_wavelengths.at(0)));
    PutWavelengthSteps(image, head, 50);
    Require(head.m_corrections.size() == head.m_wavelengths.size() &&
                head.m_attenuatorCorrections.size() == head.m_wavelengths.size(),
            "one correction and one attenuator factor per wavelength");
    const CPackedFactors factors = CPackedFactors::Pack(head.m_corrections);
    const CPackedFactors attenuator = CPackedFactors::Pack(head.m_attenuatorCorrections);
    image.PutUInt8(48, factors.m_nExponent);
    image.PutUInt8(49, attenuator.m_nExponent);
    // The loop runs over the main table's word count and writes the attenuator words at the same
    // index.
    for (size_t i = 0; i < factors.m_words.size(); ++i) {
        image.PutUInt16(90 + 2 * i, factors.m_words[i]);
        image.PutUInt16(170 + 2 * i, attenuator.m_words[i]);
    }
}

void CHeadRecordBuilder::PutFloatCorrections(CByteImage& image, const CDetectorHead& head,
                                             size_t firstOffset, size_t secondHalfOffset)
{
    constexpr size_t kHalf = 10;
    Require(head.m_corrections.size() == CHeadCatalog::BuiltInWavelengths().size(),
            "one correction factor per entry of the built-in wavelength list");
    for (size_t i = 0; i < head.m_corrections.size(); ++i) {
        // Entry i lands at base + 4 x i, so the second half starts at secondHalfOffset + 40: for
        // type 3, entries 10..19 fill 202..241, just after the energy-mode calibration at 198.
        const size_t base = i < kHalf ? firstOffset : secondHalfOffset;
        image.PutFloat(base + 4 * i, head.m_corrections[i]);
    }
}

// Smart heads store their wavelengths as a first value and signed one-byte steps.
void CHeadRecordBuilder::PutWavelengthSteps(CByteImage& image, const CDetectorHead& head,
                                            size_t stepBase)
{
    const auto& nm = head.m_wavelengths;
    // The first wavelength has its own field, so the byte at stepBase is never written; step i
    // goes to stepBase + i.
    Require(!nm.empty() && nm.size() <= kMaxSmartWavelengths, "1 to 40 wavelengths");
    for (size_t i = 1; i < nm.size(); ++i) {
        const int step = nm[i] - nm[i - 1];
        // Steps must lie in -128..127; the largest step in the catalog heads, 124 nm from 940 to
        // 1064 in the 3004 table, fits.
        Require(step >= INT8_MIN && step <= INT8_MAX, "wavelength step does not fit a byte");
        image.PutInt8(stepBase + i, static_cast<int8_t>(step));
    }
}

}  // namespace kelvra
