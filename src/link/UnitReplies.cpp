/*
 * Turns the unit's queued replies into channel data. ReadStatus and ReadConnector go through
 * ReadRecordReply. It yields a CRecordReply only when the whole fixed-length reply can be read.
 * The parsed records are applied to a copy of the channel's settings or head record, and that copy
 * is handed back to the channel. A missing or short reply therefore leaves the channel untouched.
 * ReadVersion takes whatever text is queued, and DiscardLeftovers empties the queue.
 */
#include "link/UnitReplies.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "link/UnitSettingTable.h"

namespace {

// The version text is whatever fits a reply buffer, zero-terminated.
constexpr uint32_t kMaxVersionLength = 2047;

// The unit sends this index to say that the status it gave is not valid.
constexpr int kStatusInvalidIndex = 8;

// Thermal heads send four 32-bit fields of their record with the two halves swapped.
constexpr std::array<std::pair<int, int>, 4> kSwappedWordPairs = {
    {{21, 22}, {81, 82}, {83, 84}, {99, 100}}};

}  // namespace

std::string CUnitReplies::ReadVersion()
{
    // The buffer is one byte longer than the largest read and starts zeroed, so it always ends in
    // a zero. With 3000 bytes queued, 2047 are read and the rest stay queued.
    std::array<char, kMaxVersionLength + 1> text{};
    const uint32_t nQueued = m_port.QueuedBytes();
    if (nQueued > 0) {
        m_port.ReadData(text.data(), std::min(nQueued, kMaxVersionLength));
    }
    return text.data();
}

bool CUnitReplies::ReadStatus(CDetectorChannel& channel)
{
    const std::optional<CRecordReply> reply = ReadRecordReply(CRecordReply::kStatusLength);
    if (!reply) {
        return false;
    }
    bool bValid = true;
    // The copy starts from the current settings, so any setting missing from the reply keeps its
    // value. Records after an invalid marker are still applied.
    SUnitSettingValues values = channel.Settings().unit;
    for (const CRecordReply::SRecord& record : reply->Records()) {
        if (record.nIndex == kStatusInvalidIndex) {
            bValid = false;
        } else if (const SUnitSettingRow* pRow =
                       UnitSettingTable::RowAtStatusIndex(record.nIndex)) {
            // The value is cut to 16 bits before it is stored, so it lands in 0..65535.
            values.*pRow->pField = static_cast<uint16_t>(record.nValue);
        }
    }
    channel.ApplyUnitSettings(values);
    return bValid;
}

bool CUnitReplies::ReadConnector(CDetectorChannel& channel)
{
    const std::optional<CRecordReply> reply = ReadRecordReply(CRecordReply::kConnectorLength);
    if (!reply) {
        return false;
    }
    // Head words that the reply leaves out keep the values of the record the channel already had.
    CHeadRecord head = channel;
    for (const CRecordReply::SRecord& record : reply->Records()) {
        // A garbled digit can make the index negative as well as too large.
        if (record.nIndex >= 0 && record.nIndex < CHeadRecord::kWords) {
            head.m_connector[record.nIndex] = static_cast<uint16_t>(record.nValue);
        }
    }
    // The head type is read from the record just filled, and the swap is done only after every
    // word is stored.
    if (HeadType::IsThermal(head.DetectorType())) {
        for (const auto& [first, second] : kSwappedWordPairs) {
            std::swap(head.m_connector[first], head.m_connector[second]);
        }
    }
    channel.ApplyHeadRecord(head);
    return true;
}

void CUnitReplies::DiscardLeftovers()
{
    std::array<char, 2048> scrap{};
    // The queue is checked again after each chunk, because more bytes may arrive while it drains.
    // A read that gets nothing ends the loop, so a failing port cannot keep it spinning.
    for (uint32_t nQueued = m_port.QueuedBytes(); nQueued > 0; nQueued = m_port.QueuedBytes()) {
        const auto nChunk = static_cast<uint32_t>(std::min<size_t>(nQueued, scrap.size()));
        if (m_port.ReadData(scrap.data(), nChunk) <= 0) {
            return;
        }
    }
}

std::optional<CRecordReply> CUnitReplies::ReadRecordReply(size_t nLength)
{
    if (m_port.QueuedBytes() < nLength) {
        return std::nullopt;
    }
    std::string text(nLength, '\0');
    const int nRead = m_port.ReadData(text.data(), static_cast<uint32_t>(nLength));
    // A read that comes up short gives no reply, and the bytes it did take are lost.
    if (nRead < static_cast<int>(nLength)) {
        return std::nullopt;
    }
    return CRecordReply(text);
}
