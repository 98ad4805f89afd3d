/*
 * Holds one range's full scale, prefix and print patterns, and prints that full scale as mantissa
 * plus prefix: mantissa 30, prefix "m" and pattern "%.1f %s" give "30.0 m".
 */
#include "channel/MonitorScale.h"

#include <cstdio>
#include <utility>

#include "common/ClassicLocaleScope.h"

CMonitorScale::CMonitorScale(float fMantissa, float fMultiplier, std::string strFormat,
                             std::string strPrefix, std::string strLongFormat)
    : m_fMantissa(fMantissa),
      m_fMultiplier(fMultiplier),
      m_strFormat(std::move(strFormat)),
      m_strPrefix(std::move(strPrefix)),
      m_strLongFormat(std::move(strLongFormat))
{
}

void CMonitorScale::FormatFullScale(std::string& text) const
{
    char buffer[64];
    const CClassicLocaleScope classic;
    // The mantissa is printed, not the full scale, so the prefix carries the power of ten; output
    // beyond 63 characters is cut.
    std::snprintf(buffer, sizeof buffer, m_strFormat.c_str(), static_cast<double>(m_fMantissa),
                  m_strPrefix.c_str());
    text = buffer;
}
