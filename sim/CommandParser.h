#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sim/Command.h"

namespace kelvra {

// Cuts the bytes the program writes into commands. Commands carry no terminator and may
// arrive back to back in one read or split over several, so each is recognised by its fixed
// grammar: "*", letters, the channel digit, then a fixed number of digits (the trigger level:
// digits, a point and one decimal). A command cut short waits for its remaining bytes;
// anything that cannot start a command is skipped up to the next "*" and handed back as
// ignored input.
class CCommandParser {
public:
    struct CResult {
        std::vector<CCommand> m_commands;
        std::vector<std::string> m_ignored;
    };

    CResult Feed(std::string_view bytes);

private:
    // Whether a command starts at the front of m_pending; on success also its length.
    enum class EMatch { Complete, Partial, Mismatch };

    static EMatch Match(std::string_view pattern, std::string_view text, size_t& length);
    static EMatch MatchDecimal(std::string_view text, size_t& length);
    static CCommand MakeCommand(std::string_view pattern, std::string_view text);

    std::string m_pending;
};

}  // namespace kelvra
