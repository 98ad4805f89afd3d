#pragma once

#include <array>
#include <string>

#include "channel/MonitorScale.h"

// The unit's 42 measurement ranges, 1 p to 300 M in steps of 1, 3, 10, 30, 100, 300. A
// channel's range is a row index, which is also the index the unit uses. The table is built
// once and never changes.
class CMonitorScales {
public:
    static constexpr int kRowCount = 42;

    CMonitorScales();

    int GetSize() const { return kRowCount; }
    bool IsRow(int nRow) const { return nRow >= 0 && nRow < kRowCount; }
    const CMonitorScale& operator[](int nRow) const { return m_rows[nRow]; }
    auto begin() const { return m_rows.begin(); }
    auto end() const { return m_rows.end(); }

    // First row whose full scale is strictly greater than |value|; -1 if none is.
    int FindScaleIndex(float value) const;
    // Autoranging upward only: the first row at or after nStartRow whose full scale is
    // strictly greater than |value|, the last row if none is; -1 if nStartRow is no row.
    int FindScaleFrom(float value, int nStartRow) const;

    // The value with its prefix ("12.3 m"), or "Out" above the largest full scale; text is
    // left unchanged when nStartRow is no row. The caller appends the unit.
    void FormatValue(std::string& text, int nStartRow, const float& value, bool bLong) const;
    // The long form split into number (keeping the pattern's trailing blank) and prefix.
    void FormatValueSplit(std::string& number, std::string& prefix, int nStartRow,
                          const float& value) const;
    // A plain number with fewer decimals as the magnitude grows; "Out" for NaN.
    static void FormatNumber(std::string& text, float value);

private:
    std::array<CMonitorScale, kRowCount> m_rows;
};

extern const CMonitorScales theScales;
