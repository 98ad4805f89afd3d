/*
 * Parses dotted version text into the two packed words. It accepts exactly four decimal parts,
 * joined by single dots, each at most 65535, and rejects any text left over.
 */
#include "update/ProgramVersion.h"

#include <array>
#include <charconv>

std::optional<SProgramVersion> SProgramVersion::FromText(std::string_view text)
{
    constexpr uint32_t kPartLimit = 65535;
    std::array<uint32_t, 4> parts{};
    const char* pCursor = text.data();
    const char* const pEnd = text.data() + text.size();
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            if (pCursor == pEnd || *pCursor != '.') {
                return std::nullopt;
            }
            ++pCursor;
        }
        // from_chars takes no sign and no leading space, so "-1" or " 1" fail here.
        const auto [pNext, error] = std::from_chars(pCursor, pEnd, parts[i]);
        if (error != std::errc() || parts[i] > kPartLimit) {
            return std::nullopt;
        }
        pCursor = pNext;
    }
    if (pCursor != pEnd) {
        return std::nullopt;
    }
    return SProgramVersion{(parts[0] << 16) | parts[1], (parts[2] << 16) | parts[3]};
}
