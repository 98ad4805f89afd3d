#include "display/panels/ScaleStepper.h"

#include <QApplication>

#include <iterator>

#include "channel/DetectorChannel.h"
#include "display/pane/ChannelKind.h"
#include "link/ChannelCommands.h"
#include "link/UnitCommands.h"

void CScaleStepper::OnArrowClick(const CViewLayout::SArrowSquares& arrows, const QPoint& point,
                                 CDetectorChannel& channel)
{
    // The squares share a line of pixels: a click on it steps both ways.
    const bool bSteps[] = {arrows.up.contains(point), arrows.down.contains(point)};
    for (size_t n = 0; n < std::size(bSteps); ++n) {
        if (!bSteps[n] || CChannelKind::IsAnyAcquiring() || !channel.IsActive()) {
            continue;
        }
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (n == 0) {
            StepUp(channel);
        } else {
            StepDown(channel);
        }
        QApplication::restoreOverrideCursor();
    }
}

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
    for (const CDetectorChannel* pChannel : {&theChannel1, &theChannel2}) {
        if (pChannel->IsActive()) {
            const int nChannel = pChannel->m_nChannel;
            m_port.WriteCommand(bStart ? UnitCommands::StartStream(nChannel)
                                       : UnitCommands::StopStream(nChannel));
        }
    }
}
