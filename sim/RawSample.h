#pragma once

#include <cstdint>

namespace kelvra {

// A reading as the unit's 12-bit converter gives it for the present full scale.
class CRawSample {
public:
    static constexpr uint16_t kOverRange = 4095;

    // Power is bipolar around mid-scale: 0 is -full scale, 2048 is zero.
    static uint16_t FromPower(double watts, double fullScale);
    // Energy runs from 0 to full scale.
    static uint16_t FromEnergy(double joules, double fullScale);

private:
    static uint16_t Clamped(double raw);
};

}  // namespace kelvra
