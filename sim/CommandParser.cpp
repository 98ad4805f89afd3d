/*
 * Splits a stream that has no terminators into commands by matching buffered text against a table
 * of fixed patterns. Feed appends the new bytes to m_pending and tries every pattern at the
 * current position through Match, which uses MatchDecimal for the trigger level. A full match
 * becomes a CCommand through MakeCommand. A command cut short stays buffered for the next call,
 * and bytes that no pattern can start are returned as ignored text.
 */
#include "sim/CommandParser.h"

#include <charconv>

namespace kelvra {

namespace {

struct CGrammar {
    std::string_view m_pattern;
    ECommand m_eCode;
};

// '#' is the channel digit (1 or 2), 'd' a decimal digit, 'f' a number with one decimal.
constexpr CGrammar kGrammar[] = {
    {"*VER", ECommand::Version},         {"*RST", ECommand::Reset},
    {"*ST#", ECommand::Status},          {"*CM#", ECommand::Connector},
    {"*CA#", ECommand::StartStream},     {"*CS#", ECommand::StopStream},
    {"*SU#", ECommand::ScaleUp},         {"*SD#", ECommand::ScaleDown},
    {"*EM#d", ECommand::EnergyMode},     {"*SC#dd", ECommand::Scale},
    {"*PW#ddddd", ECommand::Wavelength}, {"*ET#d", ECommand::ExternalTrigger},
    {"*AN#d", ECommand::Anticipation},   {"*AT#d", ECommand::Attenuator},
    {"*TL#f", ECommand::TriggerLevel},
};

constexpr char kCommandStart = '*';
constexpr size_t kChannelPosition = 3;
// "100.0" with the zero the program puts before levels under 10 % is the longest.
constexpr size_t kMaxIntegerDigits = 4;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool Fits(char pattern, char c)
{
    switch (pattern) {
        case '#':
            return c == '1' || c == '2';
        case 'd':
            return IsDigit(c);
        default:
            return pattern == c;
    }
}

}  // namespace

CCommandParser::CResult CCommandParser::Feed(std::string_view bytes)
{
    CResult result;
    m_pending.append(bytes);
    size_t position = 0;
    while (position < m_pending.size()) {
        const std::string_view rest = std::string_view(m_pending).substr(position);
        bool partial = false;
        bool complete = false;
        // The letters after "*" differ between all patterns, so at most one can match completely,
        // and the table order does not change the result.
        for (const CGrammar& grammar : kGrammar) {
            size_t length = 0;
            const EMatch match = Match(grammar.m_pattern, rest, length);
            if (match == EMatch::Complete) {
                CCommand command = MakeCommand(grammar.m_pattern, rest.substr(0, length));
                command.m_eCode = grammar.m_eCode;
                result.m_commands.push_back(std::move(command));
                position += length;
                complete = true;
                break;
            }
            partial = partial || match == EMatch::Partial;
        }
        if (complete) {
            continue;
        }
        if (partial) {
            break;  // the rest of this command is still on its way
        }
        // Searching from position + 1 skips a leading "*" that starts no command, so the loop
        // always advances; "*VEX*RST" yields "*VEX" as ignored input, then Reset.
        const size_t next = m_pending.find(kCommandStart, position + 1);
        const size_t end = next == std::string::npos ? m_pending.size() : next;
        result.m_ignored.push_back(m_pending.substr(position, end - position));
        position = end;
    }
    // Only the consumed prefix is dropped; a partial command stays at the front of m_pending for
    // the next Feed.
    m_pending.erase(0, position);
    return result;
}

CCommandParser::EMatch CCommandParser::Match(std::string_view pattern, std::string_view text,
                                             size_t& length)
{
    size_t position = 0;
    for (char p : pattern) {
        if (p == 'f') {
            size_t decimalLength = 0;
            const EMatch match = MatchDecimal(text.substr(position), decimalLength);
            if (match != EMatch::Complete) {
                return match;
            }
            position += decimalLength;
            continue;
        }
        // Text that ends inside the pattern is a valid prefix, so it is reported as Partial and
        // Feed waits instead of ignoring it.
        if (position == text.size()) {
            return EMatch::Partial;
        }
        if (!Fits(p, text[position])) {
            return EMatch::Mismatch;
        }
        ++position;
    }
    // length is written only on a Complete match.
    length = position;
    return EMatch::Complete;
}

CCommandParser::EMatch CCommandParser::MatchDecimal(std::string_view text, size_t& length)
{
    size_t digits = 0;
    while (digits < text.size() && digits < kMaxIntegerDigits && IsDigit(text[digits])) {
        ++digits;
    }
    // Running out of text among the integer digits, including on empty text, leaves the number
    // unfinished. Examples: "12.5" is 2 digits, a point and a decimal, so its length is 4; "12."
    // is Partial; ".5" is a Mismatch.
    if (digits == text.size()) {
        return EMatch::Partial;
    }
    if (digits == 0 || text[digits] != '.') {
        return EMatch::Mismatch;
    }
    if (digits + 1 == text.size()) {
        return EMatch::Partial;
    }
    if (!IsDigit(text[digits + 1])) {
        return EMatch::Mismatch;
    }
    length = digits + 2;
    return EMatch::Complete;
}

CCommand CCommandParser::MakeCommand(std::string_view pattern, std::string_view text)
{
    CCommand command;
    command.m_strText = std::string(text);
    if (pattern.size() > kChannelPosition && pattern[kChannelPosition] == '#') {
        // Patterns without "#" at index 3, such as "*VER", keep channel 0.
        command.m_nChannel = text[kChannelPosition] - '0';
        const std::string_view argument = text.substr(kChannelPosition + 1);
        // For "*ST1" the argument is empty, so from_chars fails and m_dArgument stays 0.0;
        // "*TL105.0" gives 5.0.
        std::from_chars(argument.data(), argument.data() + argument.size(), command.m_dArgument);
    }
    return command;
}

}  // namespace kelvra
