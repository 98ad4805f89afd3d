#include "update/VersionReply.h"

#include <climits>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr char kFieldSeparator = '|';

// strtol as it behaves where long has 32 bits, the width the version words are written in.
uint32_t ReadWord(const std::string& strField)
{
    long nValue = std::strtol(strField.c_str(), nullptr, 10);
    if (nValue > INT32_MAX) {
        nValue = INT32_MAX;
    } else if (nValue < INT32_MIN) {
        nValue = INT32_MIN;
    }
    return static_cast<uint32_t>(static_cast<int32_t>(nValue));
}

// The text up to the next separator, or to the end; an absent field is empty.
std::string TakeField(std::string_view& rest)
{
    const size_t nSeparator = rest.find(kFieldSeparator);
    const std::string strField(rest.substr(0, nSeparator));
    rest = nSeparator == std::string_view::npos ? std::string_view() : rest.substr(nSeparator + 1);
    return strField;
}

}  // namespace

SVersionReply SVersionReply::Parse(std::string_view received)
{
    std::string_view text = received.substr(0, kReadBufferSize - 1);
    text = text.substr(0, text.find('\0'));

    SVersionReply reply;
    reply.published.dwHigh = ReadWord(TakeField(text));
    reply.published.dwLow = ReadWord(TakeField(text));
    reply.strPage = TakeField(text);
    return reply;
}
