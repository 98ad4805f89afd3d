#pragma once

#include <string>
#include <vector>

namespace kelvra {

// A span of scale-table rows, both ends included.
struct CScaleRange {
    int m_nLowest = 0;
    int m_nHighest = 0;

    int Clamp(int row) const;
};

// What a detector head is, as its own calibration memory describes it. The head-record
// builder turns this into the words the unit sends for "*CM"; the unit's inputs use it to
// decide what a head measures and on which rows. Rows are the head's true scale-table rows.
struct CDetectorHead {
    static constexpr int kNone = 0;  // nothing plugged into the input

    int m_nType = kNone;
    std::string m_strName;
    std::string m_strSerial;
    CScaleRange m_powerRows;   // power heads, and thermal heads out of energy mode
    CScaleRange m_energyRows;  // energy heads, and thermal heads in energy mode
    // Wavelength table in nm with one correction factor per entry (below 0: not calibrated).
    // Thermal and 1003/1004 heads use the fixed 20-entry list the program knows; type 2 has
    // none.
    std::vector<int> m_wavelengths;
    std::vector<float> m_corrections;
    std::vector<float> m_attenuatorCorrections;  // 3005 only; below 1e-4: not calibrated

    // Thermal heads (2, 3) carry four 32-bit calibration words; only the last is read by the
    // program (above 0: the head offers single-shot energy mode).
    float m_fSensitivityVPerW = 0;
    float m_fResponseSeconds = 0;
    float m_fMaxPowerW = 0;
    float m_fEnergyModeCalibration = 0;
    // Pyroelectric heads (1003, 1004): a sensitive head (above 1e-4 V/J) reaches two rows
    // lower than its stored range says.
    float m_fSensitivityVPerJ = 0;

    bool IsPresent() const { return m_nType != kNone; }
    bool IsThermal() const { return m_nType == 2 || m_nType == 3; }
    bool OffersEnergyMode() const { return IsThermal() && m_fEnergyModeCalibration > 0; }
    // Whether readings are pulse energies (true) or a continuous power (false).
    bool MeasuresEnergy(bool energyMode) const;
    CScaleRange Rows(bool energyMode) const;
};

}  // namespace kelvra
