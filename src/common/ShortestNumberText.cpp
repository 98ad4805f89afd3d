#include "common/ShortestNumberText.h"

#include <array>
#include <charconv>

std::string ShortestFloatText(float fValue)
{
    // std::to_chars without a precision gives the shortest text that reads back, in the "C"
    // locale; in the general format, as %g writes it ("0.0004", "1e-05", "1234567").
    std::array<char, 32> buffer{};
    const std::to_chars_result result = std::to_chars(
        buffer.data(), buffer.data() + buffer.size(), fValue, std::chars_format::general);
    return std::string(buffer.data(), result.ptr);
}
