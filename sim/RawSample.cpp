/*
 * Turns a power or energy into a 12-bit converter count, rounded to the nearest integer and
 * clamped to 0..4095.
 */
#include "sim/RawSample.h"

#include <algorithm>
#include <cmath>

namespace kelvra {

uint16_t CRawSample::FromPower(double watts, double fullScale)
{
    constexpr double kZero = 2048.0;
    // Half of full scale gives 2048 × 1.5 = 3072; exactly full scale gives 4096, which clamps to
    // 4095.
    return Clamped(kZero * (1.0 + watts / fullScale));
}

uint16_t CRawSample::FromEnergy(double joules, double fullScale)
{
    return Clamped(joules / fullScale * kOverRange);
}

uint16_t CRawSample::Clamped(double raw)
{
    return static_cast<uint16_t>(std::clamp(std::lround(raw), 0L, static_cast<long>(kOverRange)));
}

}  // namespace kelvra
