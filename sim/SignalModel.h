#pragma once

#include <cstdint>
#include <random>

#include "sim/SimConfig.h"

namespace kelvra {

// The physics behind one input's readings: a power that rises towards its level with the
// head's thermal time constant, or pulses of a set energy, both with noise. Readings drift
// slightly when the unit is set to a wavelength other than the laser's.
class CSignalModel {
public:
    CSignalModel(const CSignalConfig& config, uint32_t seed);

    const CSignalConfig& Config() const { return m_config; }
    // The head starts cold: a power reading rises from zero again from time t (seconds).
    void Restart(double t) { m_dStart = t; }
    double Power(double t, int wavelength, bool anticipation);
    double PulseEnergy(int wavelength);

private:
    // Anticipation extrapolates the thermal rise, so the reading settles this much faster.
    static constexpr double kAnticipationSpeedUp = 5.0;
    static constexpr double kDriftPerNm = 1e-5;

    double Noisy(double level);
    double Response(int wavelength) const;

    CSignalConfig m_config;
    std::mt19937 m_random;
    std::normal_distribution<double> m_gauss{0.0, 1.0};
    double m_dStart = 0.0;
};

}  // namespace kelvra
