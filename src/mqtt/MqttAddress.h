#pragma once

#include <string>
#include <variant>

// A broker's address as the user gives it, "mqtt://host[:port]" or "mqtts://host[:port]",
// checked before anything connects: the scheme, a host name or an IP address made of the
// characters such names have, a port in range, and nothing else. A user name or password in
// the address is refused: they go in a credentials file or the environment, so that no
// profile or log holds them.
struct SMqttAddress {
    static constexpr int kPlainPort = 1883;
    static constexpr int kTlsPort = 8883;

    bool bTls = false;
    std::string strHost;  // an IPv6 address without its brackets
    int nPort = kPlainPort;

    // The address or, when it cannot be used, why not (for the user).
    static std::variant<SMqttAddress, std::string> Parse(const std::string& strText);
    std::string Text() const;
};
