#pragma once

#include <string>

// A USB serial adapter that drops out for a moment usually comes back under another name
// (ttyUSB0 becomes ttyUSB1); the links under /dev/serial/by-id/ are named after the adapter
// itself and follow it to its new name.
class CStablePortLink {
public:
    static constexpr const char* kByIdFolder = "/dev/serial/by-id";

    // The link in the folder that points at the port's device, for USB adapters (ttyUSB,
    // ttyACM) only; empty when the port is none or has no link. The port is named as the
    // user names it ("ttyUSB0", "/dev/ttyACM1", or a link that leads to one of them).
    static std::string Find(const std::string& strPortName,
                            const std::string& strFolder = kByIdFolder);
};
