/*
 * Formats a float with to_chars, which gives the shortest text that reads back exactly.
 */
#include "common/ShortestNumberText.h"

#include <charconv>

std::string ShortestFloatText(float fValue)
{
    char szText[32];
    const auto result = std::to_chars(szText, szText + sizeof szText, fValue);
    return std::string(szText, result.ptr);
}
