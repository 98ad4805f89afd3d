#pragma once

#include <array>
#include <cstdio>
#include <string>

// A text for the user with a channel number or a port name put in. The texts are short; one
// that does not fit is cut rather than overrun.
template <typename... Args>
std::string PromptText(const char* pszFormat, Args... args)
{
    std::array<char, 512> text{};
    std::snprintf(text.data(), text.size(), pszFormat, args...);
    return text.data();
}
