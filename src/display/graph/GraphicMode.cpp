/*
 * Forwards each pane event to the time graph held in m_context, adding the layout's graph
 * rectangle on resize and the channel title and unit on paint.
 */
#include "display/graph/GraphicMode.h"

#include "channel/DetectorChannel.h"
#include "display/graph/TimeGraphMode.h"
#include "display/pane/PanelTitle.h"
#include "display/pane/ViewLayout.h"

void CGraphicMode::OnChosen()
{
    m_context.graph.ShowLive();
}

int CGraphicMode::RefreshMs() const
{
    // The live graph repaints every kLiveGraphMs; a file waits for the user.
    return m_context.graph.ShowsFile() ? kNoRefresh : kLiveGraphMs;
}

void CGraphicMode::Resize(const QRect&)
{
    // The pane rectangle is ignored in favour of the layout's graph rectangle.
    m_context.graph.Resize(m_context.layout.GraphRect());
}

void CGraphicMode::Paint(QPainter& painter, CDetectorChannel& channel)
{
    m_context.graph.Paint(painter, channel, CPanelTitle::ChannelTitle(channel), m_context.strUnit);
}

void CGraphicMode::OnPress(QPoint point, CDetectorChannel&)
{
    m_context.graph.OnPress(point);
}

void CGraphicMode::OnRelease()
{
    m_context.graph.OnRelease();
}

void CGraphicMode::OnMove(QPoint point)
{
    m_context.graph.OnMove(point);
}

bool CGraphicMode::OnDoubleClick(QPoint point, CDetectorChannel& channel)
{
    m_context.graph.OnDoubleClick(point, channel);
    // A double click is always reported as handled.
    return true;
}

void CGraphicMode::OnWheel(int nDelta, bool bShiftOnly)
{
    m_context.graph.OnWheel(nDelta, bShiftOnly);
}

void CGraphicMode::Clear(CDetectorChannel& channel, CPrompt&)
{
    // Clears the channel's series, not the graph's copy of it.
    channel.ClearGraph();
}
