/*
 * Converts floats to and from dialog edit fields. Format prints in the general form with 6
 * significant digits. Parse accepts the text the way a lenient C scan would. Take and TakeWithin
 * report failures through Refuse, which shows the message and selects the field for correction.
 */
#include "dialogs/FloatExchange.h"

#include <QLineEdit>

#include <charconv>
#include <cmath>
#include <string>

#include "link/Prompt.h"

namespace {

constexpr int kSignificantDigits = 6;
constexpr const char* kRangeText = "Enter a number between %1 and %2.";

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

QString CFloatExchange::Format(float fValue)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(fValue),
                                      std::chars_format::general, kSignificantDigits);
    return QString::fromLatin1(buffer, static_cast<int>(result.ptr - buffer));
}

std::optional<float> CFloatExchange::Parse(const QString& text)
{
    const std::string latin = text.toStdString();
    const char* p = latin.data();
    const char* pEnd = p + latin.size();
    // from_chars accepts neither leading white space nor a plus sign, so both are skipped here.
    // Text after the number is left unread.
    while (p != pEnd && IsBlank(*p)) {
        ++p;
    }
    if (p != pEnd && *p == '+') {
        ++p;
    }
    double dValue = 0.0;
    if (std::from_chars(p, pEnd, dValue).ec != std::errc()) {
        return std::nullopt;
    }
    const auto fValue = static_cast<float>(dValue);
    // from_chars accepts "inf" and "nan" texts, and the non-finite values they give are refused
    // here.
    if (!std::isfinite(fValue)) {
        return std::nullopt;
    }
    return fValue;
}

void CFloatExchange::Show(QLineEdit& field, float fValue) const
{
    field.setText(Format(fValue));
}

bool CFloatExchange::Take(QLineEdit& field, float& fValue) const
{
    const std::optional<float> parsed = Parse(field.text());
    if (!parsed) {
        Refuse(field, kNotANumberText);
        return false;
    }
    fValue = *parsed;
    return true;
}

bool CFloatExchange::TakeWithin(QLineEdit& field, float& fValue, float fMin, float fMax) const
{
    // Parsed into a local so that a value outside the range leaves fValue as it was.
    float fTaken = 0.0f;
    if (!Take(field, fTaken)) {
        return false;
    }
    if (fTaken < fMin || fTaken > fMax) {
        Refuse(field, QString(kRangeText).arg(Format(fMin), Format(fMax)));
        return false;
    }
    fValue = fTaken;
    return true;
}

void CFloatExchange::Refuse(QLineEdit& field, const QString& text) const
{
    m_prompt.message(text.toStdString());
    field.setFocus();
    field.selectAll();
}
