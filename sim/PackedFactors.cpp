/*
 * Packs a table of positive normal floats into one shared exponent byte and one 16-bit word per
 * factor. The smallest exponent in the table becomes the base. Each word carries that factor's
 * exponent step above the base in its top four bits and the top twelve mantissa bits below them.
 * Every factor is checked before any word is built.
 */
#include "sim/PackedFactors.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace kelvra {

namespace {

constexpr int kMantissaShift = 23;
constexpr uint32_t kExponentMask = 0xFF;
constexpr int kDroppedMantissaBits = 11;  // the word keeps the top 12 of 23 mantissa bits
constexpr uint32_t kKeptMantissaMask = 0x0FFF;
constexpr int kMaxExponentStep = 15;  // four bits of the word

int Exponent(float factor)
{
    return static_cast<int>((std::bit_cast<uint32_t>(factor) >> kMantissaShift) & kExponentMask);
}

}  // namespace

CPackedFactors CPackedFactors::Pack(const std::vector<float>& factors)
{
    CPackedFactors packed;
    if (factors.empty()) {
        return packed;
    }
    for (float factor : factors) {
        // The negated comparison rejects NaN as well as zero and negatives; a biased exponent of 0
        // marks a subnormal.
        if (!(factor > 0.0f) || Exponent(factor) == 0) {
            throw std::invalid_argument("packed correction factors must be positive and normal");
        }
    }
    const auto [lowest, highest] = std::minmax_element(
        factors.begin(), factors.end(), [](float a, float b) { return Exponent(a) < Exponent(b); });
    // For example, exponents 120 and 135 give a step of 15, the largest that four bits hold; 120
    // and 136 throw.
    if (Exponent(*highest) - Exponent(*lowest) > kMaxExponentStep) {
        throw std::invalid_argument("correction factors span too many powers of two to pack");
    }
    packed.m_nExponent = static_cast<uint8_t>(Exponent(*lowest));
    for (float factor : factors) {
        const uint32_t bits = std::bit_cast<uint32_t>(factor);
        const uint32_t step = static_cast<uint32_t>(Exponent(factor) - packed.m_nExponent);
        // The low 11 mantissa bits are cut off, not rounded, and the mask removes the exponent
        // bits that the shift brings down; 1.5f (0x3FC00000) gives mantissa 0x800.
        const uint32_t mantissa = (bits >> kDroppedMantissaBits) & kKeptMantissaMask;
        packed.m_words.push_back(static_cast<uint16_t>((step << 12) | mantissa));
    }
    return packed;
}

}  // namespace kelvra
