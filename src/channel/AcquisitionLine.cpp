#include "channel/AcquisitionLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// "%g": six significant digits, trailing zeros dropped, exponent form outside 1e-4 to 1e6.
constexpr int kValueDigits = 6;
// Below a second, "%g"'s six digits already reach the microsecond; each whole-second digit
// needs one more. A double carries 17 at most.
constexpr int kMicrosecondDigits = 6;
constexpr int kMaxDigits = 17;
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kSeparator = "\t";

}  // namespace

void CAcquisitionLine::FormatPoint(float fValue)
{
    m_nLength = 0;
    AppendNumber(fValue, kValueDigits);
    Append(kLineEnd);
}

void CAcquisitionLine::FormatPoint(double dSeconds, float fValue)
{
    m_nLength = 0;
    AppendSeconds(dSeconds);
    Append(kSeparator);
    AppendNumber(fValue, kValueDigits);
    Append(kLineEnd);
}

void CAcquisitionLine::FormatSynchronousLog(double dSeconds, float fValue1, bool bToChannel1,
                                            float fValue2, bool bToChannel2)
{
    m_nLength = 0;
    AppendSeconds(dSeconds);
    Append(kSeparator);
    AppendNumber(fValue1, kValueDigits);
    Append(bToChannel1 ? "(1)" : "(0)");
    Append(kSeparator);
    AppendNumber(fValue2, kValueDigits);
    Append(bToChannel2 ? "(1)" : "(0)");
    Append(kLineEnd);
}

void CAcquisitionLine::AppendSeconds(double dSeconds)
{
    const double dMagnitude = std::fabs(dSeconds);
    int nDigits = kMicrosecondDigits;
    for (double dWhole = 1.0; dWhole <= dMagnitude && nDigits < kMaxDigits; dWhole *= 10.0) {
        ++nDigits;
    }
    AppendNumber(dSeconds, nDigits);
}

// std::to_chars in general form with a precision prints exactly what printf's "%g" prints, at
// a fraction of its cost and without touching the locale.
void CAcquisitionLine::AppendNumber(double dValue, int nSignificantDigits)
{
    const auto result = std::to_chars(m_buffer + m_nLength, m_buffer + kCapacity, dValue,
                                      std::chars_format::general, nSignificantDigits);
    m_nLength = static_cast<std::size_t>(result.ptr - m_buffer);
}

void CAcquisitionLine::Append(std::string_view text)
{
    text.copy(m_buffer + m_nLength, kCapacity - m_nLength);
    m_nLength += std::min(text.size(), kCapacity - m_nLength);
}
