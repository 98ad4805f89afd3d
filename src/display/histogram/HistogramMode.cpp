/*
 * Paints the histogram mode through its CHistogramPlot: Resize gives the plot the layout's
 * histogram rectangle, Paint draws the title, updates the unit and data and draws the plot, and a
 * pointer move sets the plot's cursor and repaints the pane.
 */
#include "display/histogram/HistogramMode.h"

#include <QWidget>

#include "channel/ChannelSnapshots.h"
#include "channel/DetectorChannel.h"
#include "display/pane/ChannelKind.h"
#include "display/pane/PanelTitle.h"
#include "display/pane/ViewLayout.h"

namespace {

constexpr const char* kNotInPowerModeText = "Not available in power mode";

}  // namespace

const char* CHistogramMode::EnergyRefusal(const CDetectorChannel& channel)
{
    return CChannelKind::IsEnergyMode(channel) ? nullptr : kNotInPowerModeText;
}

void CHistogramMode::Resize(const QRect&)
{
    m_plot.SetRect(m_context.layout.HistogramRect());
}

void CHistogramMode::Paint(QPainter& painter, CDetectorChannel& channel)
{
    CPanelTitle::Draw(painter, CPanelTitle::ChannelTitle(channel), false);
    m_plot.SetUnit(m_context.strUnit);
    // An inactive channel leaves the plot with the counters it last copied.
    if (channel.IsActive()) {
        m_plot.SetData(channel);
    }
    m_plot.Draw(painter);
}

void CHistogramMode::OnMove(QPoint point)
{
    m_plot.SetCursor(point);
    m_context.pane.update();
}

void CHistogramMode::Clear(CDetectorChannel& channel, CPrompt&)
{
    CChannelSnapshots::ClearHistogram(channel);
}
