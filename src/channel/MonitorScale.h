#pragma once

#include <string>

// One measurement range of the unit: its full scale (mantissa x power of ten), the unit prefix
// and the printf patterns that print a value of this range with one floating-point and one
// string argument (value in prefix units, prefix).
class CMonitorScale {
public:
    CMonitorScale() = default;
    CMonitorScale(float fMantissa, float fMultiplier, std::string strFormat, std::string strPrefix,
                  std::string strLongFormat);

    // Formed in single precision: the sample conversion depends on this exact float.
    float FullScale() const { return m_fMantissa * m_fMultiplier; }

    // The row's full scale as text, e.g. "30.0 m".
    void FormatFullScale(std::string& text) const;

    float m_fMantissa = -1.0f;
    float m_fMultiplier = 1.0f;
    std::string m_strFormat;
    std::string m_strPrefix;
    std::string m_strLongFormat;
};
