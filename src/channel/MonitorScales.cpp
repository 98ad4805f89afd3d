/*
 * Builds the unit's 42 ranges as seven decades of six steps from 1 to 300, and prints values
 * against them. A value goes to the first row, at or after a start row, whose full scale exceeds
 * its magnitude, and is printed in that row's prefix units with its pattern. The search and both
 * value printers share the rows the constructor fills once; FormatNumber uses no row.
 */
#include "channel/MonitorScales.h"

#include <cmath>
#include <cstdio>

#include "common/ClassicLocaleScope.h"

namespace {

struct SDecade {
    const char* pszPrefix;
    float fMultiplier;
};

// Seven decades of three, each row of a decade one step of 1-3-10-30-100-300.
constexpr SDecade kDecades[] = {
    {"p", 1e-12f}, {"n", 1e-9f}, {"u", 1e-6f}, {"m", 1e-3f}, {"", 1.0f}, {"k", 1e3f}, {"M", 1e6f},
};

struct SStep {
    float fMantissa;
    const char* pszFormat;
    const char* pszLongFormat;
};

// Fewer decimals as the mantissa grows, so every range prints about four digits.
constexpr SStep kSteps[] = {
    {1.0f, "%.3f %s", "%.4f %s"},  {3.0f, "%.2f %s", "%.3f %s"},   {10.0f, "%.2f %s", "%.3f %s"},
    {30.0f, "%.1f %s", "%.2f %s"}, {100.0f, "%.1f %s", "%.2f %s"}, {300.0f, "%.0f %s", "%.1f %s"},
};
constexpr int kStepsPerDecade = 6;
static_assert(std::size(kDecades) * kStepsPerDecade == CMonitorScales::kRowCount);

// The 3 u range prints like a 1-range, one decimal more than the other 3-ranges.
constexpr int kThreeMicroRow = 13;

void ApplyPattern(std::string& text, const std::string& pattern, double number, const char* pszText)
{
    char buffer[64];
    const CClassicLocaleScope classic;
    std::snprintf(buffer, sizeof buffer, pattern.c_str(), number, pszText);
    text = buffer;
}

}  // namespace

CMonitorScales::CMonitorScales()
{
    for (int nRow = 0; nRow < kRowCount; ++nRow) {
        const SDecade& decade = kDecades[nRow / kStepsPerDecade];
        // Row 13 is decade 2 (prefix "u") at step 1, so its mantissa is 3, but it takes the
        // 1-range patterns and prints with "%.3f %s".
        const SStep& step = nRow == kThreeMicroRow ? kSteps[0] : kSteps[nRow % kStepsPerDecade];
        // The mantissa always comes from the row's own step, so row 13 differs from the other
        // 3-ranges in its patterns only.
        m_rows[nRow] = CMonitorScale(kSteps[nRow % kStepsPerDecade].fMantissa, decade.fMultiplier,
                                     step.pszFormat, decade.pszPrefix, step.pszLongFormat);
    }
}

int CMonitorScales::FindScaleIndex(float value) const
{
    const int nRow = FindScaleFrom(value, 0);
    // FindScaleFrom stops on the last row even when that row is too small, so the fit is checked
    // again here: a value at or above the last full scale gives -1.
    return static_cast<double>(m_rows[nRow].FullScale()) > std::fabs(static_cast<double>(value))
               ? nRow
               : -1;
}

int CMonitorScales::FindScaleFrom(float value, int nStartRow) const
{
    if (!IsRow(nStartRow)) {
        return -1;
    }
    const double dMagnitude = std::fabs(static_cast<double>(value));
    int nRow = nStartRow;
    // The test is strictly greater, so a value equal to a row's full scale moves on to the next
    // row. For example, 0.05 passes row 21 (30 m) and stops on row 22 (100 m).
    while (nRow < kRowCount - 1 && !(static_cast<double>(m_rows[nRow].FullScale()) > dMagnitude)) {
        ++nRow;
    }
    return nRow;
}

void CMonitorScales::FormatValue(std::string& text, int nStartRow, const float& value,
                                 bool bLong) const
{
    const int nRow = FindScaleFrom(value, nStartRow);
    if (nRow < 0) {
        return;
    }
    const CMonitorScale& row = m_rows[nRow];
    // This can only happen on the last row, where the search stops without a fit.
    if (value > row.FullScale()) {
        text = "Out";
        return;
    }
    // For example, 0.05 on row 22 gives 0.05 / 1e-3 = 50, which "%.1f %s" prints as "50.0 m".
    ApplyPattern(text, bLong ? row.m_strLongFormat : row.m_strFormat,
                 static_cast<double>(value / row.m_fMultiplier), row.m_strPrefix.c_str());
}

void CMonitorScales::FormatValueSplit(std::string& number, std::string& prefix, int nStartRow,
                                      const float& value) const
{
    const int nRow = FindScaleFrom(value, nStartRow);
    if (nRow < 0) {
        return;
    }
    const CMonitorScale& row = m_rows[nRow];
    if (value > row.FullScale()) {
        number = "Out";
        prefix.clear();
        return;
    }
    // This always uses the long pattern. The prefix is returned separately, so the pattern's %s
    // receives an empty string.
    ApplyPattern(number, row.m_strLongFormat, static_cast<double>(value / row.m_fMultiplier), "");
    prefix = row.m_strPrefix;
}

void CMonitorScales::FormatNumber(std::string& text, float value)
{
    if (std::isnan(value)) {
        text = "Out";
        return;
    }
    // For example, 12.5 prints as "12.50", and any negative value takes four decimals.
    const char* pszFormat = value < 1.0f      ? "%.4f"
                            : value < 10.0f   ? "%.3f"
                            : value < 100.0f  ? "%.2f"
                            : value < 1000.0f ? "%.1f"
                                              : "%.0f";
    char buffer[64];
    const CClassicLocaleScope classic;
    std::snprintf(buffer, sizeof buffer, pszFormat, static_cast<double>(value));
    text = buffer;
}
