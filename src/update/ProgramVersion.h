#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// A program version as two 32-bit words: the high word holds major * 65536 + minor, the low
// word build * 65536 + revision, so 1.2.3.4 is 65538 and 196612.
struct SProgramVersion {
    uint32_t dwHigh = 0;
    uint32_t dwLow = 0;

    // "1.0.18.0": four decimal parts of 0 to 65535, nothing else.
    static std::optional<SProgramVersion> FromText(std::string_view text);

    // Newer when its high word is greater, or the high words are equal and its low word is
    // greater: the low word only breaks ties.
    bool IsNewerThan(const SProgramVersion& other) const
    {
        return dwHigh > other.dwHigh || (dwHigh == other.dwHigh && dwLow > other.dwLow);
    }
};
