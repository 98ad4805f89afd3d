/*
 * Builds one fixed head for each supported type: Head switches on the type to a private factory
 * that fills in names, row ranges, calibration words and correction tables. SmoothCorrections
 * derives each factor from the wavelength's log distance to 1064 nm. CalibratedWithin then
 * overwrites the factors outside a band with a not-calibrated mark. BuiltInWavelengths is one
 * shared 20-entry list, reused by the type-3 and pyroelectric heads.
 */
#include "sim/HeadCatalog.h"

#include <cmath>

namespace kelvra {

namespace {

// Below 0, which matches the head description's mark for an uncalibrated entry.
constexpr float kNotCalibrated = -1.0f;

// Absorbers respond a little differently away from the wavelength they were calibrated at;
// the factor grows with the distance on a log scale.
std::vector<float> SmoothCorrections(const std::vector<int>& wavelengths, double slope)
{
    constexpr double kCalibrationNm = 1064.0;
    std::vector<float> factors;
    for (int nm : wavelengths) {
        // factor = 1 + slope x |ln(nm / 1064)|. Example: slope 0.04 at 10600 nm gives ln(9.96) =
        // 2.30, so 1.092; at 1064 nm the factor is always 1.0.
        factors.push_back(
            static_cast<float>(1.0 + slope * std::fabs(std::log(nm / kCalibrationNm))));
    }
    return factors;
}

// Marks the entries whose wavelength lies outside [lowestNm, highestNm] as not calibrated.
std::vector<float> CalibratedWithin(std::vector<float> factors, const std::vector<int>& wavelengths,
                                    int lowestNm, int highestNm, float mark)
{
    for (size_t i = 0; i < factors.size(); ++i) {
        // Both band ends are inclusive; wavelengths must have at least as many entries as factors.
        if (wavelengths[i] < lowestNm || wavelengths[i] > highestNm) {
            factors[i] = mark;
        }
    }
    return factors;
}

}  // namespace

bool CHeadCatalog::IsSupportedType(int type)
{
    switch (type) {
        case 2:
        case 3:
        case 1003:
        case 1004:
        case 3004:
        case 3005:
            return true;
        default:
            return false;
    }
}

const std::vector<int>& CHeadCatalog::BuiltInWavelengths()
{
    // A function-local static, built once and returned by reference to every caller.
    static const std::vector<int> kList = {193, 213, 248, 266, 308, 337, 355,  488,  514,  532,
                                           578, 632, 694, 720, 810, 980, 1064, 1550, 2100, 10600};
    return kList;
}

CDetectorHead CHeadCatalog::Head(int type)
{
    switch (type) {
        case 2:
            return ThermalBroadband();
        case 3:
            return ThermalHighPower();
        case 1003:
            return Pyroelectric();
        case 1004:
            return PyroelectricDiffuser();
        case 3004:
            return PyroelectricSmart();
        case 3005:
            return PhotodiodeSmart();
        default:
            // Type 0 and unsupported types give a default head, whose IsPresent is false.
            return CDetectorHead{};
    }
}

CDetectorHead CHeadCatalog::ThermalBroadband()
{
    CDetectorHead head;
    // Type 2 gets no wavelength table; the record builder writes correction factors only for type
    // 3.
    head.m_nType = 2;
    head.m_strName = "ZX-T30B";
    head.m_strSerial = "T2-40917";
    head.m_powerRows = {21, 28};   // 30 mW .. 100 W
    head.m_energyRows = {23, 28};  // 300 mJ .. 100 J
    head.m_fSensitivityVPerW = 0.0021f;
    head.m_fResponseSeconds = 1.8f;
    head.m_fMaxPowerW = 150.0f;
    head.m_fEnergyModeCalibration = 0.8731f;
    return head;
}

CDetectorHead CHeadCatalog::ThermalHighPower()
{
    CDetectorHead head;
    head.m_nType = 3;
    head.m_strName = "ZX-T300";
    head.m_strSerial = "T3-51288";
    head.m_powerRows = {21, 29};   // 30 mW .. 300 W
    head.m_energyRows = {24, 29};  // 1 J .. 300 J
    head.m_wavelengths = BuiltInWavelengths();
    // The band 248..10600 marks 193 and 213 nm as not calibrated.
    head.m_corrections = CalibratedWithin(SmoothCorrections(head.m_wavelengths, 0.04),
                                          head.m_wavelengths, 248, 10600, kNotCalibrated);
    head.m_fSensitivityVPerW = 0.00035f;
    head.m_fResponseSeconds = 3.2f;
    head.m_fMaxPowerW = 300.0f;
    head.m_fEnergyModeCalibration = 0.9524f;
    return head;
}

CDetectorHead CHeadCatalog::Pyroelectric()
{
    CDetectorHead head;
    head.m_nType = 1003;
    head.m_strName = "ZX-E25";
    head.m_strSerial = "P1003-7731";
    head.m_energyRows = {14, 26};  // 10 uJ .. 10 J
    head.m_wavelengths = BuiltInWavelengths();
    // The band 337..2100 marks 193, 213, 248, 266, 308 and 10600 nm as not calibrated.
    head.m_corrections = CalibratedWithin(SmoothCorrections(head.m_wavelengths, 0.08),
                                          head.m_wavelengths, 337, 2100, kNotCalibrated);
    head.m_fSensitivityVPerJ = 5.0e-5f;
    return head;
}

CDetectorHead CHeadCatalog::PyroelectricDiffuser()
{
    CDetectorHead head;
    head.m_nType = 1004;
    head.m_strName = "ZX-E50D";
    head.m_strSerial = "P1004-2209";
    head.m_energyRows = {15, 27};  // 30 uJ .. 30 J
    head.m_wavelengths = BuiltInWavelengths();
    head.m_corrections = CalibratedWithin(SmoothCorrections(head.m_wavelengths, 0.05),
                                          head.m_wavelengths, 193, 2100, kNotCalibrated);
    head.m_fSensitivityVPerJ = 2.5e-4f;
    return head;
}

CDetectorHead CHeadCatalog::PyroelectricSmart()
{
    CDetectorHead head;
    head.m_nType = 3004;
    head.m_strName = "ZX-E10S";
    head.m_strSerial = "730114";
    head.m_energyRows = {10, 22};  // 100 nJ .. 100 mJ
    head.m_wavelengths = {193,  248,  266,  308,  355,  405,  473,  532,  600,
                          694,  780,  850,  940,  1064, 1150, 1270, 1310, 1400,
                          1480, 1550, 1650, 1750, 1850, 1950, 2050, 2100};
    // No band is applied, so all 26 factors stay calibrated.
    head.m_corrections = SmoothCorrections(head.m_wavelengths, 0.06);
    return head;
}

CDetectorHead CHeadCatalog::PhotodiodeSmart()
{
    CDetectorHead head;
    head.m_nType = 3005;
    head.m_strName = "ZX-P3S";
    head.m_strSerial = "730281";
    head.m_powerRows = {11, 25};  // 300 nW .. 3 W
    // Gives 19 wavelengths, from 200 to 1100 nm in steps of 50.
    for (int nm = 200; nm <= 1100; nm += 50) {
        head.m_wavelengths.push_back(nm);
    }
    // A silicon diode's responsivity falls off steeply towards the ultraviolet.
    head.m_corrections = SmoothCorrections(head.m_wavelengths, 1.2);
    // The attenuator is opaque in the deep ultraviolet: no calibration there.
    constexpr float kAttenuatorNotCalibrated = 7.0e-5f;
    // 7e-5 lies below the 1e-4 limit under which the head description treats an attenuator factor
    // as not calibrated; the band 400..1100 marks 200, 250, 300 and 350 nm.
    head.m_attenuatorCorrections =
        CalibratedWithin(SmoothCorrections(head.m_wavelengths, 1.5), head.m_wavelengths, 400, 1100,
                         kAttenuatorNotCalibrated);
    return head;
}

}  // namespace kelvra
