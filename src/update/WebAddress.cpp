#include "update/WebAddress.h"

#include <algorithm>
#include <cctype>

namespace {

// The prefix is in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char cPrefix, char cText) {
               return std::tolower(static_cast<unsigned char>(cText)) == cPrefix;
           });
}

// White space, control characters (DEL included) and double quotes would let an address
// carry a second argument or a command into whatever starts the browser.
bool IsUnsafeCharacter(char c)
{
    const auto uc = static_cast<unsigned char>(c);
    return uc <= ' ' || uc == 0x7F || c == '"';
}

bool IsTrailingSpace(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

bool CWebAddress::HasWebScheme(std::string_view address)
{
    for (std::string_view prefix : {"http://", "https://"}) {
        if (StartsWithNoCase(address, prefix) && address.size() > prefix.size()) {
            return true;
        }
    }
    return false;
}

bool CWebAddress::IsSafeRedirect(std::string_view from, std::string_view to)
{
    constexpr std::string_view kEncrypted = "https://";
    return HasWebScheme(to) &&
           (!StartsWithNoCase(from, kEncrypted) || StartsWithNoCase(to, kEncrypted));
}

std::optional<std::string> CWebAddress::ForBrowser(std::string_view address)
{
    while (!address.empty() && IsTrailingSpace(address.back())) {
        address.remove_suffix(1);
    }
    if (!HasWebScheme(address) || std::any_of(address.begin(), address.end(), IsUnsafeCharacter)) {
        return std::nullopt;
    }
    return std::string(address);
}
