#pragma once

#include <cstdint>
#include <vector>

namespace kelvra {

// Correction factors as the smart heads (3004, 3005) store them: one exponent byte E shared
// by the table and one word per factor whose top four bits add to E and whose low twelve bits
// are the top of the mantissa. The factor is the float with bit pattern
// ((E + (w >> 12)) << 23) | ((w & 0x0FFF) << 11), so every factor must be positive and the
// exponents of one table must lie within 16 of each other.
struct CPackedFactors {
    uint8_t m_nExponent = 0;
    std::vector<uint16_t> m_words;

    // Throws std::invalid_argument for a factor the format cannot hold.
    static CPackedFactors Pack(const std::vector<float>& factors);
};

}  // namespace kelvra
