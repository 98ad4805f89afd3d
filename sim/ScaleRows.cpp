/*
 * Computes the full scale of a range row from the table's formula and picks the first row that
 * leaves headroom for a reading.
 */
#include "sim/ScaleRows.h"

#include <array>
#include <cmath>
#include <stdexcept>

namespace kelvra {

double CScaleRows::FullScale(int row)
{
    static constexpr std::array<double, 6> kMantissas = {1, 3, 10, 30, 100, 300};
    if (!IsRow(row)) {
        throw std::out_of_range("scale row outside the table");
    }
    // Row 13 = 6·2 + 1 gives 3 × 10^(6−12) = 3 µW.
    return kMantissas[row % 6] * std::pow(10.0, 3 * (row / 6) - 12);
}

int CScaleRows::RowFor(double value, int lowest, int highest)
{
    for (int row = lowest; row < highest; ++row) {
        // The sign is ignored. Searching from row 0 for 2.5 W: row 25 (3 W) allows only 2.4, so
        // row 26 (10 W) is returned.
        if (std::fabs(value) < kComfortableFill * FullScale(row)) {
            return row;
        }
    }
    return highest;
}

}  // namespace kelvra
