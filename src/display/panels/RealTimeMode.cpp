/*
 * Real-time mode paints the title and the panel from one reading taken per paint. It keeps where
 * the arrow squares were drawn so that a press can be matched against them.
 */
#include "display/panels/RealTimeMode.h"

#include "channel/ChannelSnapshots.h"
#include "display/pane/ChannelKind.h"
#include "display/pane/PanelTitle.h"
#include "display/panels/ChannelReading.h"
#include "display/panels/RealTimePanel.h"
#include "display/panels/ScaleStepper.h"
#include "link/UnitPort.h"

void CRealTimeMode::Paint(QPainter& painter, CDetectorChannel& channel)
{
    CPanelTitle::Draw(painter, CPanelTitle::ChannelTitle(channel), false);
    const SChannelReading reading =
        SChannelReading::Take(channel, m_context.services.port.IsOpen());
    // Stored on each paint, so a later press is tested against the squares as last shown, after
    // any resize.
    m_arrows = CViewLayout::ArrowSquares(m_context.layout.Box(1));
    CRealTimePanel::Draw(painter, m_context.layout, reading, m_context.strUnit,
                         CChannelKind::IsAnyAcquiring());
}

void CRealTimeMode::OnPress(QPoint point, CDetectorChannel& channel)
{
    CScaleStepper(m_context.services.port, m_context.services.pause)
        .OnArrowClick(m_arrows, point, channel);
}

void CRealTimeMode::Clear(CDetectorChannel& channel, CPrompt&)
{
    CChannelSnapshots::ClearReading(channel);
}
