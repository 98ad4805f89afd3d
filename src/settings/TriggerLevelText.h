#pragma once

#include <cstdint>
#include <string>

// The trigger level as the Status dialog shows it, in percent with one decimal, and as the
// channel and the unit hold it, in device units where 2048 is 100 %.
class CTriggerLevelText {
public:
    // 1024 -> "50.0", 204 -> "10.0".
    static std::string FromDeviceUnits(int32_t nLevel);
    // The number at the start of the text, 0 without one; truncated toward zero, so 50.04 ->
    // 1024, 0.1 -> 2 and 100 -> 2048.
    static int32_t ToDeviceUnits(const std::string& text);
    // The number at the start of the text as the range check sees it; 0 without one.
    static float Percent(const std::string& text);
};
