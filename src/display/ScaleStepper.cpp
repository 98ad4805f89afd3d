/*
 * Steps one channel's scale up or down. Every active channel's stream is stopped first. The scale
 * command is then sent, the unit is given kSettleMs, and the same streams are started again.
 */
#include "display/ScaleStepper.h"

#include "channel/DetectorChannel.h"
#include "link/ChannelCommands.h"
#include "link/UnitCommands.h"

void CScaleStepper::Step(CDetectorChannel& channel, bool bUp)
{
    SendToChannelsInUse(false);
    CChannelCommands commands(channel, m_port, m_pause);
    if (bUp) {
        commands.ScaleUp();
    } else {
        commands.ScaleDown();
    }
    m_pause.Pause(kSettleMs);
    SendToChannelsInUse(true);
}

void CScaleStepper::SendToChannelsInUse(bool bStart)
{
    // Both global channels are checked each time, so a stream is stopped on a channel other than
    // the one whose scale changes.
    for (const CDetectorChannel* pChannel : {&theChannel1, &theChannel2}) {
        if (pChannel->IsActive()) {
            const int nChannel = pChannel->m_nChannel;
            m_port.WriteCommand(bStart ? UnitCommands::StartStream(nChannel)
                                       : UnitCommands::StopStream(nChannel));
        }
    }
}
