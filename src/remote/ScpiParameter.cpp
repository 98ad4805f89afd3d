/*
 * Interprets one parsed parameter as a number with an optional unit suffix, a choice among
 * mnemonics, a number or MINimum/MAXimum, or a boolean. For a number, NumberLength measures the
 * numeric part, CheckSuffix validates the rest, and only then does from_chars convert it. A choice
 * is validated as character data and matched with MatchesScpiMnemonic. Each reader tells a word
 * from a number by the first character, which is only read for unquoted parameters, and the line
 * parser never leaves those empty.
 */
#include "remote/ScpiParameter.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "remote/ScpiMnemonic.h"

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsLetter(char c)
{
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

bool IsWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

bool StartsLikeNumber(std::string_view text)
{
    return IsDigit(text.front()) || text.front() == '+' || text.front() == '-' ||
           text.front() == '.';
}

size_t CountDigits(std::string_view text, size_t nFrom)
{
    size_t n = nFrom;
    while (n < text.size() && IsDigit(text[n])) {
        ++n;
    }
    return n - nFrom;
}

// The length of the NR1/NR2/NR3 form at the start of text, 0 when there is none.
size_t NumberLength(std::string_view text)
{
    // For "-1.5E-3V" the sign gives n 1, the integer digits bring n to 2, and the fraction brings
    // nDigits to 2 and n to 4. "E-3" has digits, so n becomes 7 and "V" is left as the suffix.
    size_t n = (text[0] == '+' || text[0] == '-') ? 1 : 0;
    size_t nDigits = CountDigits(text, n);
    n += nDigits;
    if (n < text.size() && text[n] == '.') {
        const size_t nFraction = CountDigits(text, n + 1);
        nDigits += nFraction;
        n += 1 + nFraction;
    }
    // A lone sign or point, such as "-", "." or "+.", has no digits and so is no number.
    if (nDigits == 0) {
        return 0;
    }
    // An exponent only where digits follow the E; otherwise the E may start a suffix.
    if (n < text.size() && (text[n] == 'e' || text[n] == 'E')) {
        size_t nExponent = n + 1;
        if (nExponent < text.size() && (text[nExponent] == '+' || text[nExponent] == '-')) {
            ++nExponent;
        }
        const size_t nExponentDigits = CountDigits(text, nExponent);
        if (nExponentDigits > 0) {
            n = nExponent + nExponentDigits;
        }
    }
    return n;
}

std::optional<SScpiError> CheckSuffix(std::string_view suffix, bool bSpaced, std::string_view unit)
{
    if (suffix.empty()) {
        return std::nullopt;
    }
    // bSpaced means white space stood between the number and the suffix. In that case the suffix
    // must begin with a letter, so "5 3" is treated as two data run together, not as a bad suffix.
    // White space inside the suffix, as in "5 MHZ X", is treated the same way.
    if (std::any_of(suffix.begin(), suffix.end(), IsWhiteSpace) ||
        (bSpaced && !IsLetter(suffix.front()))) {
        return SScpiError{SScpiError::kInvalidSeparator, "expected , or ;"};
    }
    // Non-letters right after the number, as in "1.2.3", whose suffix is ".3", make bad numeric
    // data.
    if (!std::all_of(suffix.begin(), suffix.end(), IsLetter)) {
        return SScpiError{SScpiError::kNumericDataError, {}};
    }
    // A command without a unit refuses every suffix. Otherwise the suffix must match the unit's
    // long or short form, in any case.
    if (unit.empty() || !MatchesScpiMnemonic(suffix, unit)) {
        return SScpiError{SScpiError::kInvalidSuffix, std::string(suffix)};
    }
    return std::nullopt;
}

std::optional<SScpiError> CheckCharacterData(std::string_view text)
{
    if (std::any_of(text.begin(), text.end(), IsWhiteSpace)) {
        return SScpiError{SScpiError::kInvalidSeparator, "expected , or ;"};
    }
    const bool bWord = IsLetter(text.front()) && std::all_of(text.begin(), text.end(), [](char c) {
                           return IsLetter(c) || IsDigit(c) || c == '_';
                       });
    if (!bWord) {
        return SScpiError{SScpiError::kInvalidCharacter, "in parameter"};
    }
    return std::nullopt;
}

}  // namespace

std::optional<SScpiError> ReadScpiNumber(const SScpiParameter& parameter, std::string_view unit,
                                         double& dValue)
{
    const std::string_view text = parameter.strText;
    if (parameter.bString || !StartsLikeNumber(text)) {
        return SScpiError{SScpiError::kDataTypeError, "expected a number"};
    }
    const size_t nLength = NumberLength(text);
    if (nLength == 0) {
        return SScpiError{SScpiError::kNumericDataError, {}};
    }
    std::string_view suffix = text.substr(nLength);
    const bool bSpaced = !suffix.empty() && IsWhiteSpace(suffix.front());
    while (!suffix.empty() && IsWhiteSpace(suffix.front())) {
        suffix.remove_prefix(1);
    }
    if (std::optional<SScpiError> error = CheckSuffix(suffix, bSpaced, unit)) {
        return error;
    }
    // from_chars reads no '+' and is independent of the locale.
    const std::string_view number = text.substr(text[0] == '+' ? 1 : 0, nLength - (text[0] == '+'));
    const std::from_chars_result result =
        std::from_chars(number.data(), number.data() + number.size(), dValue);
    // A magnitude beyond a double, as in "1E999", sets result.ec, so it is reported as out of
    // range.
    if (result.ec != std::errc() || !std::isfinite(dValue)) {
        return SScpiError{SScpiError::kDataOutOfRange, "number beyond what a double holds"};
    }
    return std::nullopt;
}

std::optional<SScpiError> ReadScpiNumberOrLimit(const SScpiParameter& parameter,
                                                std::string_view unit, SScpiNumberOrLimit& value)
{
    // A leading letter sends the parameter to the MINimum/MAXimum choice, so a misspelled word is
    // an illegal value rather than a data type error. Everything else, quoted strings included,
    // goes to ReadScpiNumber.
    if (!parameter.bString && IsLetter(parameter.strText.front())) {
        size_t nChoice = 0;
        if (std::optional<SScpiError> error =
                ReadScpiChoice(parameter, {"MINimum", "MAXimum"}, nChoice)) {
            return error;
        }
        // Index 0 is MINimum because of the order of the list above.
        value.limit = nChoice == 0 ? SScpiNumberOrLimit::ELimit::Minimum
                                   : SScpiNumberOrLimit::ELimit::Maximum;
        return std::nullopt;
    }
    value.limit = SScpiNumberOrLimit::ELimit::None;
    return ReadScpiNumber(parameter, unit, value.dValue);
}

std::optional<SScpiError> ReadScpiChoice(const SScpiParameter& parameter,
                                         std::initializer_list<std::string_view> choices,
                                         size_t& nChoice)
{
    // A quoted string is a data type error even if it spells one of the choices.
    if (parameter.bString || !IsLetter(parameter.strText.front())) {
        return SScpiError{SScpiError::kDataTypeError, "expected character data"};
    }
    // "ON OFF" fails as an invalid separator and "ON-1" as an invalid character, before any
    // matching.
    if (std::optional<SScpiError> error = CheckCharacterData(parameter.strText)) {
        return error;
    }
    // nChoice counts the choices tried, so on a match it is the index, and on no match it ends
    // equal to the number of choices.
    nChoice = 0;
    for (std::string_view choice : choices) {
        if (MatchesScpiMnemonic(parameter.strText, choice)) {
            return std::nullopt;
        }
        ++nChoice;
    }
    return SScpiError{SScpiError::kIllegalParameterValue, parameter.strText};
}

std::optional<SScpiError> ReadScpiBoolean(const SScpiParameter& parameter, bool& bOn)
{
    if (!parameter.bString && IsLetter(parameter.strText.front())) {
        size_t nChoice = 0;
        // When the choice fails, nChoice is either still 0 or the count 2, so bOn is false in both
        // cases.
        std::optional<SScpiError> error = ReadScpiChoice(parameter, {"OFF", "ON"}, nChoice);
        bOn = nChoice == 1;
        return error;
    }
    double dValue = 0.0;
    // No unit is given, so any suffix is refused. "0.4" rounds to 0 and means OFF, while "0.5"
    // rounds away from zero to 1 and means ON.
    std::optional<SScpiError> error = ReadScpiNumber(parameter, {}, dValue);
    bOn = std::round(dValue) != 0.0;
    return error;
}
