#include "channel/AcquisitionLine.h"

#include <algorithm>
#include <charconv>

namespace {

// "%g": six significant digits, trailing zeros dropped, exponent form outside 1e-4 to 1e6.
constexpr int kSignificantDigits = 6;
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kSeparator = "\t";

}  // namespace

void CAcquisitionLine::FormatPoint(float fValue)
{
    m_nLength = 0;
    AppendNumber(fValue);
    Append(kLineEnd);
}

void CAcquisitionLine::FormatPoint(float fSeconds, float fValue)
{
    m_nLength = 0;
    AppendNumber(fSeconds);
    Append(kSeparator);
    AppendNumber(fValue);
    Append(kLineEnd);
}

void CAcquisitionLine::FormatSynchronousLog(float fSeconds, float fValue1, bool bToChannel1,
                                            float fValue2, bool bToChannel2)
{
    m_nLength = 0;
    AppendNumber(fSeconds);
    Append(kSeparator);
    AppendNumber(fValue1);
    Append(bToChannel1 ? "(1)" : "(0)");
    Append(kSeparator);
    AppendNumber(fValue2);
    Append(bToChannel2 ? "(1)" : "(0)");
    Append(kLineEnd);
}

// std::to_chars in general form with a precision prints exactly what printf's "%g" prints, at
// a fraction of its cost and without touching the locale.
void CAcquisitionLine::AppendNumber(float fValue)
{
    const auto result =
        std::to_chars(m_buffer + m_nLength, m_buffer + kCapacity, static_cast<double>(fValue),
                      std::chars_format::general, kSignificantDigits);
    m_nLength = static_cast<std::size_t>(result.ptr - m_buffer);
}

void CAcquisitionLine::Append(std::string_view text)
{
    text.copy(m_buffer + m_nLength, kCapacity - m_nLength);
    m_nLength += std::min(text.size(), kCapacity - m_nLength);
}
