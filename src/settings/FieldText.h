#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <string_view>

// How the program reads a number a user typed, in a dialog or a remote command, and writes one
// back: an integer or a number at the start of the text, leading blanks and a sign allowed,
// anything after it ignored, whatever the desktop's language. A 32-bit float also refuses a
// number no float holds, such as 1e39 or "inf".
class CFieldText {
public:
    // Only the first 63 (integers) or 399 (numbers) characters count.
    static std::optional<int32_t> ScanInt(std::string_view text);
    static std::optional<double> ScanDouble(std::string_view text);
    static std::optional<float> ScanFloat(std::string_view text);
    static QString FormatInt(int32_t value);
    // 6 significant digits.
    static QString FormatFloat(float value);
};
