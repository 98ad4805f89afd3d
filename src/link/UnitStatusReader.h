#pragma once

#include <array>

#include "link/LinkParts.h"
#include "link/UnitExchange.h"

// Reads what the unit says of itself while it is being connected to: its version, the status
// of each channel (its settings) and the head record of each input.
class CUnitStatusReader {
public:
    using EReplyWait = CUnitExchange::EReplyWait;
    // What became of one reply.
    enum class EReply { Read, Unread, LineLost };
    // What the status replies of both inputs came to.
    struct SStatusReplies {
        std::array<bool, 2> bRead{};
        bool bLineLost = false;
    };

    CUnitStatusReader(const SLinkParts& parts, CUnitExchange& exchange);

    // Asks for the version and keeps it in the link's state.
    void ReadVersion();
    // Each channel's reply on its own; a channel whose reply is not read keeps what it had.
    SStatusReplies ReadStatuses(EReplyWait wait);
    // The head record, and the channel adapted to its head.
    EReply ReadHead(CDetectorChannel& channel, EReplyWait wait);

private:
    SLinkParts m_parts;
    CUnitExchange& m_exchange;
};
