/*
 * Checks a broker address step by step and returns either the filled address or a sentence for the
 * user naming the first problem found. The '@' test comes first. Then the scheme sets TLS and its
 * default port, and the host is split off either as a bracketed IPv6 literal or as dotted labels.
 * An explicit port overrides the default. Text turns an address back into the same form,
 * bracketing any host that holds a colon.
 */
#include "mqtt/MqttAddress.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cctype>

namespace {

// Each byte goes through unsigned char, since tolower on a negative char value is undefined.
std::string Lower(std::string strText)
{
    std::ranges::transform(strText, strText.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return strText;
}

// Accepts dot-separated labels of 1 to 63 letters, digits or hyphens, with no hyphen at either end
// and at most 253 characters in all; dotted IPv4 addresses pass as labels of digits.
bool IsHostName(const std::string& strHost)
{
    if (strHost.empty() || strHost.size() > 253) {
        return false;
    }
    size_t nStart = 0;
    while (nStart <= strHost.size()) {
        // The last label ends at the end of the text. For "a.b" the labels are "a" (nStart 0, nDot
        // 1) and "b" (nStart 2, nDot 3); nStart then becomes 4 and ends the loop.
        const size_t nDot = std::min(strHost.find('.', nStart), strHost.size());
        const std::string strLabel = strHost.substr(nStart, nDot - nStart);
        if (strLabel.empty() || strLabel.size() > 63 || strLabel.front() == '-' ||
            strLabel.back() == '-' ||
            !std::ranges::all_of(strLabel, [](unsigned char c) {
                return std::isalnum(c) || c == '-';
            })) {
            // A trailing dot (a fully qualified name) is the one empty label allowed.
            return strLabel.empty() && nDot == strHost.size() && nStart == strHost.size() &&
                   nStart != 0;
        }
        nStart = nDot + 1;
    }
    return true;
}

bool IsIpv6(const std::string& strHost)
{
    in6_addr address{};
    return inet_pton(AF_INET6, strHost.c_str(), &address) == 1;
}

}  // namespace

std::variant<SMqttAddress, std::string> SMqttAddress::Parse(const std::string& strText)
{
    const std::string strUsage = "Give the MQTT broker as mqtt://host:1883 or mqtts://host:8883";
    SMqttAddress address;
    // Looked for first: no refusal below may repeat a text that holds a password.
    if (strText.find('@') != std::string::npos) {
        return "The MQTT broker's address may not hold a user name or password: put them in a "
               "credentials file readable by its owner alone, or in the environment.";
    }
    const size_t nSchemeEnd = strText.find("://");
    if (nSchemeEnd == std::string::npos) {
        return strUsage + " (\"" + strText + "\" has no mqtt:// or mqtts://).";
    }
    const std::string strScheme = Lower(strText.substr(0, nSchemeEnd));
    if (strScheme == "mqtts") {
        address.bTls = true;
        // mqtts switches to port 8883; plain mqtt keeps the 1883 set by the member's initializer.
        address.nPort = kTlsPort;
    } else if (strScheme != "mqtt") {
        return strUsage + " (\"" + strScheme + "\" is not mqtt or mqtts).";
    }
    std::string strRest = strText.substr(nSchemeEnd + 3);
    if (!strRest.empty() && strRest.back() == '/') {
        strRest.pop_back();
    }
    if (strRest.find_first_of("/?#") != std::string::npos) {
        return strUsage + " (the address has a path or query after the host).";
    }
    std::string strPort;
    if (!strRest.empty() && strRest.front() == '[') {
        const size_t nClose = strRest.find(']');
        if (nClose == std::string::npos) {
            return strUsage + " (the IPv6 address has no closing bracket).";
        }
        // For "[::1]:1883" the host is "::1" and strAfter is ":1883".
        address.strHost = strRest.substr(1, nClose - 1);
        const std::string strAfter = strRest.substr(nClose + 1);
        if (!strAfter.empty() && strAfter.front() != ':') {
            return strUsage + " (unexpected text after the IPv6 address).";
        }
        strPort = strAfter.empty() ? std::string() : strAfter.substr(1);
        // A colon with nothing after it is refused; no port after the bracket keeps the scheme's
        // default.
        if (strAfter == ":" || !IsIpv6(address.strHost)) {
            return strUsage + " (\"" + strRest + "\" is not an IPv6 address and port).";
        }
    } else {
        const size_t nColon = strRest.find(':');
        // With no colon, substr up to npos takes the whole rest as the host.
        address.strHost = strRest.substr(0, nColon);
        if (nColon != std::string::npos) {
            strPort = strRest.substr(nColon + 1);
            if (strPort.empty()) {
                return strUsage + " (the port after \":\" is missing).";
            }
        }
        if (!IsHostName(address.strHost)) {
            return strUsage + " (\"" + address.strHost + "\" is not a host name or address).";
        }
    }
    if (!strPort.empty()) {
        // More than five characters is refused before stoi, so stoi never sees an overflowing
        // number. "00080" gives 80, while "0" and "65536" fail the range check.
        if (strPort.size() > 5 ||
            !std::ranges::all_of(strPort, [](unsigned char c) { return std::isdigit(c); })) {
            return strUsage + " (the port \"" + strPort + "\" is not a number).";
        }
        address.nPort = std::stoi(strPort);
        if (address.nPort < 1 || address.nPort > 65535) {
            return strUsage + " (the port " + strPort + " is not between 1 and 65535).";
        }
    }
    return address;
}

std::string SMqttAddress::Text() const
{
    const bool bIpv6 = strHost.find(':') != std::string::npos;
    return std::string(bTls ? "mqtts://" : "mqtt://") + (bIpv6 ? "[" + strHost + "]" : strHost) +
           ":" + std::to_string(nPort);
}
