#include "settings/FieldText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <system_error>

namespace {

constexpr size_t kIntegerScanLength = 63;
constexpr size_t kNumberScanLength = 399;
constexpr int kFloatDigits = 6;

// The part a formatted scan reads: the text up to its scan length, without leading blanks.
// A leading "+" is dropped, as the scan takes it and the converters below do not.
std::string_view ScanStart(std::string_view text, size_t nScanLength)
{
    text = text.substr(0, nScanLength);
    size_t nFirst = 0;
    while (nFirst < text.size() && std::isspace(static_cast<unsigned char>(text[nFirst])) != 0) {
        ++nFirst;
    }
    text.remove_prefix(nFirst);
    if (!text.empty() && text.front() == '+' && text.size() > 1 && text[1] != '-') {
        text.remove_prefix(1);
    }
    return text;
}

// The converters read the same numbers whatever the desktop's language, unlike the C
// library's scan, which follows the locale's decimal point.
template <typename Value>
std::optional<Value> ScanNumber(std::string_view text, size_t nScanLength)
{
    text = ScanStart(text, nScanLength);
    Value value{};
    const auto [pEnd, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{}) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<int32_t> CFieldText::ScanInt(std::string_view text)
{
    return ScanNumber<int32_t>(text, kIntegerScanLength);
}

std::optional<double> CFieldText::ScanDouble(std::string_view text)
{
    return ScanNumber<double>(text, kNumberScanLength);
}

std::optional<float> CFieldText::ScanFloat(std::string_view text)
{
    const std::optional<double> scanned = ScanDouble(text);
    if (!scanned) {
        return std::nullopt;
    }
    const auto value = static_cast<float>(*scanned);
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

QString CFieldText::FormatInt(int32_t value)
{
    return QString::number(value);
}

QString CFieldText::FormatFloat(float value)
{
    return QString::number(static_cast<double>(value), 'g', kFloatDigits);
}
