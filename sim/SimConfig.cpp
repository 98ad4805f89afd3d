/*
 * Derives a default laser for a catalogue head: per-type power, pulse energy and repetition rate,
 * then noise and rise time depending on whether the head is thermal. Types not listed in the
 * switch keep CSignalConfig's defaults for everything the switch would set.
 */
#include "sim/SimConfig.h"

#include "sim/HeadCatalog.h"

namespace kelvra {

namespace {

constexpr double kThermalNoise = 0.003;
constexpr double kPulseNoise = 0.02;
constexpr double kPhotodiodeNoise = 0.002;

CSignalConfig SignalFor(const CDetectorHead& head)
{
    CSignalConfig signal;
    switch (head.m_nType) {
        case 2:
            signal.m_dPowerW = 5.0;
            signal.m_dPulseJ = 2.0;
            signal.m_dRepetitionHz = 1.0;  // single shots
            break;
        case 3:
            signal.m_dPowerW = 40.0;
            signal.m_dPulseJ = 20.0;
            signal.m_dRepetitionHz = 1.0;
            break;
        case 1003:
            signal.m_dPulseJ = 25e-3;
            break;
        case 1004:
            signal.m_dPulseJ = 0.4;
            break;
        case 3004:
            signal.m_dPulseJ = 1.5e-3;
            break;
        case 3005:
            signal.m_dPowerW = 2.5e-3;
            break;
        default:
            break;
    }
    // Only thermal heads get a rise time, taken from the head's response time; for the others it
    // stays 0, so their power readings start at their level.
    if (head.IsThermal()) {
        signal.m_dNoise = kThermalNoise;
        signal.m_dRiseSeconds = head.m_fResponseSeconds;
    } else {
        // The photodiode head gets the smallest noise; the other non-thermal heads get pulse
        // noise.
        signal.m_dNoise = head.m_nType == 3005 ? kPhotodiodeNoise : kPulseNoise;
    }
    return signal;
}

}  // namespace

CInputConfig CInputConfig::ForHead(int type)
{
    CInputConfig config;
    config.m_head = CHeadCatalog::Head(type);
    config.m_signal = SignalFor(config.m_head);
    return config;
}

}  // namespace kelvra
