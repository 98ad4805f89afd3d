#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "remote/ScpiError.h"

// One node of a command header as the client wrote it: "FETCh2" is FETCH with suffix 2.
struct SScpiNode {
    std::string strMnemonic;
    std::optional<int> suffix;  // larger numbers than any channel are kept as a large number
};

// One parameter as written: quoted string data, or anything else (numbers, character data)
// as its text without the white space around it.
struct SScpiParameter {
    bool bString = false;
    std::string strText;
};

// One command of a program message: "SENS2:WAV 1064" or "*IDN?".
struct SScpiUnit {
    bool bCommon = false;  // *XXX: one node, the mnemonic with its '*'
    bool bRooted = false;  // a leading ':' starts at the root of the tree
    bool bQuery = false;
    std::vector<SScpiNode> nodes;
    std::vector<SScpiParameter> parameters;
};

// Splits one program message line (without its terminator) into its commands, one at a time,
// so that the commands before a faulty one run and the line stops at it. A ';' at the very end
// of the line is allowed; white space may stand around every separator.
class CScpiLineParser {
public:
    explicit CScpiLineParser(std::string_view line) : m_rest(line) {}

    bool AtEnd();
    // The next command, or the error that stops the line.
    std::variant<SScpiUnit, SScpiError> Next();

private:
    std::optional<SScpiError> ReadHeader(SScpiUnit& unit);
    std::optional<SScpiError> ReadParameters(SScpiUnit& unit);
    std::optional<SScpiError> ReadString(SScpiParameter& parameter);
    // After a command: ';' or the end of the line.
    std::optional<SScpiError> EndUnit();
    void SkipWhiteSpace();

    std::string_view m_rest;
};
