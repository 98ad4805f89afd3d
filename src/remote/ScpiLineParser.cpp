/*
 * Splits a program message line into commands by walking a string_view that each step shortens
 * from the front. Next reads a header, then its parameters, then the ';' or line end that closes
 * the command. Each stage stops at the first error, which leaves m_rest where the fault was found.
 * A header is checked character by character before it is taken as either a common command or a
 * tree of ':'-separated nodes, each made of letters and an optional numeric suffix.
 */
#include "remote/ScpiLineParser.h"

#include <algorithm>
#include <cctype>

namespace {

// Beyond any channel, and small enough to hold in an int while digits are read.
constexpr int kSuffixCeiling = 1000000;

bool IsWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

bool IsLetter(char c)
{
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsHeaderCharacter(char c)
{
    return IsLetter(c) || IsDigit(c) || c == ':' || c == '*' || c == '?';
}

SScpiError Error(int nCode, std::string strInfo = {})
{
    return SScpiError{nCode, std::move(strInfo)};
}

// "FETCh2" -> FETCH, 2. A node is letters, then the digits of its suffix if any.
std::optional<SScpiNode> ParseNode(std::string_view text)
{
    const auto firstDigit = std::find_if(text.begin(), text.end(), IsDigit);
    const std::string_view letters(text.begin(), firstDigit);
    const std::string_view digits(firstDigit, text.end());
    // Letters must come first and digits only at the end, so "FE2TCH", "2FETCH" and an empty node
    // all fail.
    if (letters.empty() || !std::all_of(letters.begin(), letters.end(), IsLetter) ||
        !std::all_of(digits.begin(), digits.end(), IsDigit)) {
        return std::nullopt;
    }
    SScpiNode node{std::string(letters), std::nullopt};
    if (!digits.empty()) {
        int nSuffix = 0;
        for (char c : digits) {
            // The suffix saturates instead of overflowing: "CHAN99999999" keeps 1000000, since
            // 1000000 * 10 + 9 still fits in an int before min cuts it back.
            nSuffix = std::min(nSuffix * 10 + (c - '0'), kSuffixCeiling);
        }
        node.suffix = nSuffix;
    }
    return node;
}

std::optional<SScpiError> ParseCommonHeader(std::string_view header, SScpiUnit& unit)
{
    // The header still starts with the '*' that ReadHeader checked, and the node keeps it, so
    // "*IDN" is stored whole.
    const std::string_view name = header.substr(1);
    if (name.empty() || !std::all_of(name.begin(), name.end(), IsLetter)) {
        return Error(SScpiError::kSyntaxError, "common command is * and letters");
    }
    unit.bCommon = true;
    unit.nodes.push_back({std::string(header), std::nullopt});
    return std::nullopt;
}

std::optional<SScpiError> ParseTreeHeader(std::string_view header, SScpiUnit& unit)
{
    if (!header.empty() && header.front() == ':') {
        unit.bRooted = true;
        header.remove_prefix(1);
    }
    // Each ':' splits off one node; "SENS::WAV" or a trailing ':' gives an empty node, which fails
    // ParseNode and so the whole header.
    while (true) {
        const size_t nColon = header.find(':');
        const std::optional<SScpiNode> node = ParseNode(header.substr(0, nColon));
        if (!node) {
            return Error(SScpiError::kSyntaxError, "header node is letters and a number");
        }
        unit.nodes.push_back(*node);
        if (nColon == std::string_view::npos) {
            return std::nullopt;
        }
        header.remove_prefix(nColon + 1);
    }
}

}  // namespace

void CScpiLineParser::SkipWhiteSpace()
{
    while (!m_rest.empty() && IsWhiteSpace(m_rest.front())) {
        m_rest.remove_prefix(1);
    }
}

bool CScpiLineParser::AtEnd()
{
    SkipWhiteSpace();
    return m_rest.empty();
}

std::variant<SScpiUnit, SScpiError> CScpiLineParser::Next()
{
    SkipWhiteSpace();
    SScpiUnit unit;
    std::optional<SScpiError> error = ReadHeader(unit);
    if (!error) {
        error = ReadParameters(unit);
    }
    if (!error) {
        error = EndUnit();
    }
    if (error) {
        return *error;
    }
    return unit;
}

std::optional<SScpiError> CScpiLineParser::ReadHeader(SScpiUnit& unit)
{
    // find_first_of gives npos when the header runs to the end of the line; min turns that into
    // the line's length.
    const size_t nEnd = std::min(m_rest.find_first_of(" \t\r;"), m_rest.size());
    std::string_view header = m_rest.substr(0, nEnd);
    m_rest.remove_prefix(nEnd);
    if (header.empty()) {
        return Error(SScpiError::kSyntaxError, "empty command");
    }
    if (!std::all_of(header.begin(), header.end(), IsHeaderCharacter)) {
        return Error(SScpiError::kInvalidCharacter, "in header");
    }
    if (header.back() == '?') {
        unit.bQuery = true;
        header.remove_suffix(1);
    }
    // Once the final '?' is removed, any other '?' or any '*' after the first character is
    // misplaced, as in "SENS?:WAV" or "SENS*".
    if (header.find('?') != std::string_view::npos ||
        header.find('*', 1) != std::string_view::npos) {
        return Error(SScpiError::kSyntaxError, "? ends a header, * starts one");
    }
    return header.front() == '*' ? ParseCommonHeader(header, unit) : ParseTreeHeader(header, unit);
}

std::optional<SScpiError> CScpiLineParser::ReadParameters(SScpiUnit& unit)
{
    SkipWhiteSpace();
    // The command ends at the line end or at ';', so it has no parameters.
    if (m_rest.empty() || m_rest.front() == ';') {
        return std::nullopt;
    }
    while (true) {
        SScpiParameter parameter;
        // Quoted data may hold ',' and ';', so it is read by ReadString rather than split at them.
        if (m_rest.front() == '"' || m_rest.front() == '\'') {
            if (std::optional<SScpiError> error = ReadString(parameter)) {
                return error;
            }
        } else {
            // Unquoted data runs to the next ',' or ';', so it may hold inner spaces ("1064 NM").
            // Only trailing white space is cut here, because leading white space was skipped
            // before the loop or after the comma.
            const size_t nEnd = std::min(m_rest.find_first_of(",;"), m_rest.size());
            std::string_view text = m_rest.substr(0, nEnd);
            m_rest.remove_prefix(nEnd);
            while (!text.empty() && IsWhiteSpace(text.back())) {
                text.remove_suffix(1);
            }
            // A parameter starting with a comma, as in "X ,1", leaves nothing before it.
            if (text.empty()) {
                return Error(SScpiError::kSyntaxError, "empty parameter");
            }
            parameter.strText = text;
        }
        unit.parameters.push_back(std::move(parameter));
        SkipWhiteSpace();
        // After a parameter, anything but ',' ends the list, and EndUnit then rejects whatever is
        // neither ';' nor the line end, such as text right after a closing quote.
        if (m_rest.empty() || m_rest.front() != ',') {
            return std::nullopt;
        }
        m_rest.remove_prefix(1);
        SkipWhiteSpace();
        // A comma must be followed by another parameter: "X 1," and "X 1,;Y" both fail.
        if (m_rest.empty() || m_rest.front() == ';') {
            return Error(SScpiError::kSyntaxError, "empty parameter");
        }
    }
}

std::optional<SScpiError> CScpiLineParser::ReadString(SScpiParameter& parameter)
{
    // A quote of the opening kind ends the string unless it is doubled.
    const char quote = m_rest.front();
    m_rest.remove_prefix(1);
    parameter.bString = true;
    while (true) {
        // For 'a''b' the first search yields "a", and the character after it is the second quote.
        // One quote is then appended and the search resumes at "b'", which ends the string at its
        // last quote.
        const size_t nQuote = m_rest.find(quote);
        if (nQuote == std::string_view::npos) {
            return Error(SScpiError::kSyntaxError, "string without its closing quote");
        }
        parameter.strText += m_rest.substr(0, nQuote);
        m_rest.remove_prefix(nQuote + 1);
        if (m_rest.empty() || m_rest.front() != quote) {
            return std::nullopt;
        }
        parameter.strText += quote;
        m_rest.remove_prefix(1);
    }
}

std::optional<SScpiError> CScpiLineParser::EndUnit()
{
    // A trailing ';' leaves m_rest empty, so the next AtEnd is true. "X;;" instead makes the next
    // Next read an empty header.
    SkipWhiteSpace();
    if (m_rest.empty()) {
        return std::nullopt;
    }
    if (m_rest.front() != ';') {
        return Error(SScpiError::kInvalidSeparator, "expected , or ;");
    }
    m_rest.remove_prefix(1);
    return std::nullopt;
}
