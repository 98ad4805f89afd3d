#include "link/UnitStatusReader.h"

#include "link/ChannelSetup.h"
#include "link/RecordReply.h"
#include "link/UnitCommands.h"

CUnitStatusReader::CUnitStatusReader(const SLinkParts& parts, CUnitExchange& exchange)
    : m_parts(parts), m_exchange(exchange)
{
}

void CUnitStatusReader::ReadVersion()
{
    m_exchange.Send(UnitCommands::kVersion, CUnitExchange::kVersionPauseMs);
    m_parts.state.m_strVersion = m_exchange.Replies().ReadVersion();
}

CUnitStatusReader::SStatusReplies CUnitStatusReader::ReadStatuses(EReplyWait wait)
{
    SStatusReplies replies;
    const std::array<CDetectorChannel*, 2> channels = m_parts.Channels();
    for (std::size_t i = 0; i < channels.size(); ++i) {
        CDetectorChannel& channel = *channels[i];
        const CChannelSetup before = CChannelSetup::Of(channel);
        m_exchange.Ask(UnitCommands::ReadStatus(channel.m_nChannel), CRecordReply::kStatusLength,
                       wait);
        replies.bRead[i] = m_exchange.Replies().ReadStatus(channel);
        if (replies.bRead[i]) {
            continue;
        }
        // A reply marked invalid has set its fields all the same.
        before.RestoreUnitSettingsTo(channel);
        if (m_parts.port.HasHungUp()) {
            replies.bLineLost = true;
            break;
        }
    }
    // Whether the unit counts as answering at all: input 2's reply decides, as it always has.
    m_parts.state.m_bStatusValid = replies.bRead[1] && !replies.bLineLost ? 1 : 0;
    return replies;
}

CUnitStatusReader::EReply CUnitStatusReader::ReadHead(CDetectorChannel& channel, EReplyWait wait)
{
    m_exchange.Ask(UnitCommands::ReadConnector(channel.m_nChannel), CRecordReply::kConnectorLength,
                   wait);
    if (m_exchange.Replies().ReadConnector(channel)) {
        channel.IdentifyDetector();
        return EReply::Read;
    }
    // The head record kept from before was identified already; doing it again would move
    // its scale rows a second time.
    return m_parts.port.HasHungUp() ? EReply::LineLost : EReply::Unread;
}
