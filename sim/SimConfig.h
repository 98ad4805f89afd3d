#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "sim/DetectorHead.h"
#include "sim/SimFaults.h"

namespace kelvra {

enum class EStreamMode {
    Paced,    // samples at their natural rates, never faster than the link's byte rate
    Flood,    // the link filled with samples: 46,080 per second over both inputs
    Unpaced,  // as fast as the pseudo-terminal takes them, to find the reader's limit
};

// The laser a head looks at.
struct CSignalConfig {
    double m_dPowerW = 1.0;   // a power reading settles at this level
    double m_dPulseJ = 1e-3;  // energy of one pulse
    double m_dRepetitionHz = 10.0;
    double m_dPowerSamplesPerSecond = 400.0;
    double m_dNoise = 0.01;         // relative standard deviation of every reading
    double m_dRiseSeconds = 0.0;    // thermal time constant after "*CA" (0: no rise)
    int m_nLaserWavelength = 1064;  // nm; the reading drifts when set to another wavelength
};

struct CInputConfig {
    CDetectorHead m_head;
    CSignalConfig m_signal;
    bool m_bEnergyMode = false;  // power-on setting; only a thermal head that offers it uses it

    // The catalogue head of that type and a laser that suits it.
    static CInputConfig ForHead(int type);
};

struct CSimConfig {
    std::array<CInputConfig, 2> m_inputs = {CInputConfig::ForHead(3), CInputConfig::ForHead(3004)};
    EStreamMode m_eMode = EStreamMode::Paced;
    CSimFaults m_faults;
    std::string m_strVersion = "Kelvra V2.07 (simulated)";
    uint32_t m_nSeed = 1;  // the same seed gives the same noise
    // A link kept pointing at the unit's present terminal, as a USB adapter's stable link
    // under /dev/serial/by-id/ points at whatever tty it has now (empty: none).
    std::string m_strStableLink;
};

}  // namespace kelvra
