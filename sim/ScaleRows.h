#pragma once

namespace kelvra {

// The unit's measurement ranges. Row r = 6g + k has full scale mantissa[k] x 10^(3g - 12):
// 1 pW ... 300 MW in steps of 1, 3, 10, 30, 100, 300.
class CScaleRows {
public:
    static constexpr int kCount = 42;

    static bool IsRow(int row) { return row >= 0 && row < kCount; }
    // Full scale in W or J; row must be a row of the table.
    static double FullScale(int row);
    // The smallest row of [lowest, highest] on which a reading of value stays below
    // kComfortableFill of full scale; highest when none does.
    static int RowFor(double value, int lowest, int highest);

private:
    static constexpr double kComfortableFill = 0.8;
};

}  // namespace kelvra
