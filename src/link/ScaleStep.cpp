/*
 * Steps a channel's range while the streams of the active channels are stopped. The bracket's
 * destructor restarts them after kSettleMs when Step returns.
 */
#include "link/ScaleStep.h"

#include <vector>

#include "link/ChannelCommands.h"
#include "link/StreamBracket.h"

void CScaleStep::Step(CDetectorChannel& channel, bool bUp)
{
    std::vector<int> inUse;
    for (const CDetectorChannel* pChannel : {&m_channel1, &m_channel2}) {
        if (pChannel->IsActive()) {
            inUse.push_back(pChannel->m_nChannel);
        }
    }
    CStreamBracket streams(m_port, m_pause, inUse, {.nBeforeRestartMs = kSettleMs});
    CChannelCommands commands(channel, m_port, m_pause);
    if (bUp) {
        commands.ScaleUp();
    } else {
        commands.ScaleDown();
    }
}
