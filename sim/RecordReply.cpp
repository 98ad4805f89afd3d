/*
 * Formats each index/value pair as a fixed-width record and joins the records into the status and
 * connector replies.
 */
#include "sim/RecordReply.h"

#include <array>
#include <cstdio>
#include <utility>

namespace kelvra {

std::string CRecordReply::Record(uint16_t index, uint16_t value)
{
    // The extra byte is room for the NUL that snprintf writes; only the 12 characters go into the
    // string. Index 3 with value 0x1F4 gives ":0000301F4" followed by CR LF.
    std::array<char, kRecordLength + 1> text{};
    std::snprintf(text.data(), text.size(), ":0%04X%04X\r\n", index, value);
    return std::string(text.data(), kRecordLength);
}

std::string CRecordReply::Status(const CInputSettings& settings, bool headPresent,
                                 bool badLastIndex)
{
    constexpr uint16_t kUnusedValue = 0;
    // Position in this array is the record index sent, so the order fixes the wire layout; bools
    // become 0 or 1, and index 3 is always 0.
    const std::array<int, 8> values = {
        settings.m_nWavelength,   settings.m_nScale,
        settings.m_nTriggerLevel, kUnusedValue,
        settings.m_bAttenuator,   settings.m_bExternalTrigger,
        settings.m_bAnticipation, settings.m_bEnergyMode,
    };
    std::string reply;
    for (size_t index = 0; index < values.size(); ++index) {
        reply += Record(static_cast<uint16_t>(index), static_cast<uint16_t>(values[index]));
    }
    // The closing record has index 9, or 8 under the fault, and carries 1 with a head and 0
    // without.
    reply += Record(badLastIndex ? kInvalidStatusIndex : kHeadPresentIndex, headPresent ? 1 : 0);
    return reply;
}

std::string CRecordReply::Connector(const std::vector<uint16_t>& words, bool thermalHead)
{
    static constexpr std::array<std::pair<size_t, size_t>, 4> kSwappedPairs = {
        {{21, 22}, {81, 82}, {83, 84}, {99, 100}}};
    // The swaps work on a copy, so the caller's table is left unchanged. at() throws
    // std::out_of_range for a thermal head whose table has fewer than 101 words.
    std::vector<uint16_t> sent = words;
    if (thermalHead) {
        for (const auto& [first, second] : kSwappedPairs) {
            std::swap(sent.at(first), sent.at(second));
        }
    }
    std::string reply;
    for (size_t k = 0; k < sent.size(); ++k) {
        reply += Record(static_cast<uint16_t>(k), sent[k]);
    }
    return reply;
}

}  // namespace kelvra
