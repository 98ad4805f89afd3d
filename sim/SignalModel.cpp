/*
 * Computes one input's readings from its config. A wavelength response factor scales the target, a
 * power reading also follows an exponential rise since the last Restart, and multiplicative
 * Gaussian noise is drawn from a seeded generator. The same seed and the same calls therefore
 * repeat the same readings.
 */
#include "sim/SignalModel.h"

#include <cmath>

namespace kelvra {

CSignalModel::CSignalModel(const CSignalConfig& config, uint32_t seed)
    : m_config(config), m_random(seed)
{
}

double CSignalModel::Power(double t, int wavelength, bool anticipation)
{
    double level = m_config.m_dPowerW * Response(wavelength);
    if (m_config.m_dRiseSeconds > 0.0) {
        const double tau = m_config.m_dRiseSeconds / (anticipation ? kAnticipationSpeedUp : 1.0);
        // A 2 s rise with anticipation gives tau = 0.4 s, and one tau after the restart the
        // reading stands at about 63 % of its level.
        level *= 1.0 - std::exp(-(t - m_dStart) / tau);
    }
    return Noisy(level);
}

double CSignalModel::PulseEnergy(int wavelength)
{
    return Noisy(m_config.m_dPulseJ * Response(wavelength));
}

double CSignalModel::Noisy(double level)
{
    if (m_config.m_dNoise <= 0.0) {
        return level;
    }
    // The noise is relative, so a zero level stays zero; with no noise no random number is drawn.
    return level * (1.0 + m_config.m_dNoise * m_gauss(m_random));
}

double CSignalModel::Response(int wavelength) const
{
    // Setting the unit 100 nm above the laser's 1064 nm gives a factor of 1.001.
    return 1.0 + kDriftPerNm * (wavelength - m_config.m_nLaserWavelength);
}

}  // namespace kelvra
