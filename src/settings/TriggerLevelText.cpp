/*
 * Converts trigger levels between the dialog's percent text and device units, where 2048 units are
 * 100 %. Percent and ToDeviceUnits read the text through the same scan, so the range check sees
 * the same number that is converted.
 */
#include "settings/TriggerLevelText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "settings/FieldText.h"

namespace {

constexpr double kFullScaleUnits = 2048.0;
// One unit is 100 / 2048 = 0.048828125 %.
constexpr double kPercentPerUnit = 100.0 * (1.0 / kFullScaleUnits);

double ScannedPercent(const std::string& text)
{
    return CFieldText::ScanDouble(text).value_or(0.0);
}

}  // namespace

std::string CTriggerLevelText::FromDeviceUnits(int32_t nLevel)
{
    std::array<char, 32> buffer{};
    // Fixed notation with one decimal: 1024 * 0.048828125 gives "50.0". Even the largest int32
    // times this factor is far shorter than 32 characters.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                      nLevel * kPercentPerUnit, std::chars_format::fixed, 1);
    return std::string(buffer.data(), result.ptr);
}

int32_t CTriggerLevelText::ToDeviceUnits(const std::string& text)
{
    // Example: "10" gives 10 / 100 * 2048 = 204.8.
    const double dUnits = ScannedPercent(text) / 100.0 * kFullScaleUnits;
    // Only energy channels check the range, so a power channel may bring any number here.
    if (std::isnan(dUnits)) {
        return 0;
    }
    // The value is clamped before the cast, because converting an out-of-range double to int32 is
    // undefined. The cast then truncates, so 204.8 becomes 204.
    return static_cast<int32_t>(std::clamp<double>(dUnits, std::numeric_limits<int32_t>::min(),
                                                   std::numeric_limits<int32_t>::max()));
}

float CTriggerLevelText::Percent(const std::string& text)
{
    return static_cast<float>(ScannedPercent(text));
}
