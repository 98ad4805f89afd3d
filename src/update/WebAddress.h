#pragma once

#include <optional>
#include <string>
#include <string_view>

// Addresses that come from outside (the version file, a redirect) and are handed to a
// browser or an HTTP client: only web pages, so that a published address can never name a
// local program, a file or a script.
class CWebAddress {
public:
    // True when the address starts with "http://" or "https://", in any letter case, and
    // names something after it.
    static bool HasWebScheme(std::string_view address);

    // True when a request to `from` may follow the server's redirect to `to`: to a web
    // address, and from an encrypted one only to another encrypted one, so that a redirect
    // cannot move the rest of the exchange into the clear.
    static bool IsSafeRedirect(std::string_view from, std::string_view to);

    // The address with line ends and white space at its end removed, when it is then a web
    // address without white space, double quotes or control characters; nothing otherwise.
    static std::optional<std::string> ForBrowser(std::string_view address);
};
