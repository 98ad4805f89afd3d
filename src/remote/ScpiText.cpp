/*
 * Spells numbers and text for answer lines. Numbers go through std::to_chars or the shortest float
 * text, so no locale affects them. Text is reduced to printable ASCII and then either quoted with
 * inner quotes doubled or stripped of ',' and ';'.
 */
#include "remote/ScpiText.h"

#include <charconv>
#include <cmath>

#include "common/ShortestNumberText.h"

namespace {

// std::to_chars is specified as printf in the "C" locale, whatever the process's locale is.
std::string Format(double dValue, int nSignificantDigits)
{
    char buffer[64];
    // The general format at 9 or 15 significant digits, with sign and exponent, fits well within
    // 64 characters.
    const std::to_chars_result result = std::to_chars(
        buffer, buffer + sizeof buffer, dValue, std::chars_format::general, nSignificantDigits);
    return std::string(buffer, result.ptr);
}

constexpr double kNotANumber = 9.91e37;
constexpr double kInfinity = 9.9e37;

bool IsPrintable(char c)
{
    return c >= 0x20 && c <= 0x7E;
}

}  // namespace

std::string FormatScpiNumber(double dValue)
{
    if (std::isnan(dValue)) {
        return Format(kNotANumber, 9);
    }
    if (std::isinf(dValue)) {
        return Format(std::signbit(dValue) ? -kInfinity : kInfinity, 9);
    }
    // Readings, levels and statistics are floats widened to double: their own shortest text,
    // not the digits the widening made up (0.1 is not 0.100000001).
    const float fValue = static_cast<float>(dValue);
    // A value beyond a float's range, or with more precision than a float holds, fails this round
    // trip and takes 9 digits.
    if (static_cast<double>(fValue) == dValue) {
        return ShortestFloatText(fValue);
    }
    return Format(dValue, 9);
}

std::string FormatScpiTime(double dSeconds)
{
    // These take the number spellings, because to_chars would write inf or nan.
    if (!std::isfinite(dSeconds)) {
        return FormatScpiNumber(dSeconds);
    }
    return Format(dSeconds, 15);
}

std::string PrintableScpiText(std::string_view text)
{
    std::string strPrintable(text);
    for (char& c : strPrintable) {
        if (!IsPrintable(c)) {
            c = ' ';
        }
    }
    return strPrintable;
}

std::string QuotedScpiString(std::string_view text)
{
    std::string strQuoted = "\"";
    for (char c : PrintableScpiText(text)) {
        if (c == '"') {
            // A quote inside the text is doubled, so a"b becomes "a""b".
            strQuoted += '"';
        }
        strQuoted += c;
    }
    strQuoted += '"';
    return strQuoted;
}

std::string ScpiField(std::string_view text)
{
    std::string strField = PrintableScpiText(text);
    for (char& c : strField) {
        // Replacing rather than removing keeps the field's length.
        if (c == ',' || c == ';') {
            c = ' ';
        }
    }
    return strField;
}
