#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "update/ProgramVersion.h"

// The published version file: "high|low|page", the two words in decimal and the address of
// the information page, as plain 8-bit text.
struct SVersionReply {
    // The reply is read once into a buffer of this size and terminated inside it, so at most
    // one byte less is text.
    static constexpr size_t kReadBufferSize = 512;

    SProgramVersion published;
    std::string strPage;  // up to the next "|" or the end, line ends included; empty if absent

    // Takes the received bytes as the reply's text: what follows the first 511 bytes, or a NUL
    // byte, is not part of it. Fields 0 and 1 are read the way strtol reads a 32-bit long
    // (leading white space, a sign, digits up to the first other character, 0 without digits,
    // the nearest limit when out of range) and taken as unsigned words.
    static SVersionReply Parse(std::string_view received);
};
