#include "display/graph/GraphAxisLabels.h"

#include <QPainter>

#include <algorithm>

#include "channel/MonitorScales.h"
#include "display/pane/PanelText.h"

namespace {

// Room between the labels and the plot.
constexpr int kTimeLabelGap = 6;
constexpr int kValueLabelGap = 3;

// Centred on nX, unless that would cut it at an edge of the pane: the last time sits on the
// plot's right edge, which is closer to the pane's edge than half a long time is wide.
void DrawTimeAt(QPainter& painter, int nX, int nTop, float fSeconds)
{
    const QString text = CGraphAxisLabels::TimeText(fSeconds);
    const QSize extent = CPanelText::Extent(painter, text);
    const QRect pane = painter.window();
    const int nLeft = std::clamp(nX - extent.width() / 2, pane.left(),
                                 std::max(pane.left(), pane.right() + 1 - extent.width()));
    CPanelText::DrawAt(painter, {nLeft, nTop}, text);
}

void DrawValueAt(QPainter& painter, int nLeft, int nY, float fValue, int nScaleIndex,
                 const std::string& strUnit)
{
    std::string text;
    theScales.FormatValue(text, nScaleIndex, fValue, true);
    const QString label = CPanelText::ToText(text + strUnit);
    const QSize extent = CPanelText::Extent(painter, label);
    CPanelText::DrawAt(painter, {nLeft - extent.width() - kValueLabelGap, nY - extent.height() / 2},
                       label);
}

}  // namespace

QString CGraphAxisLabels::TimeText(float fSeconds)
{
    return QString::asprintf("%.1f", static_cast<double>(fSeconds));
}

int CGraphAxisLabels::GridX(const SPlotEdges& plot, int k)
{
    const int dx = (plot.right - plot.left) / kDivisions;
    return static_cast<int>(static_cast<float>(k) * static_cast<float>(dx) +
                            static_cast<float>(plot.left));
}

int CGraphAxisLabels::GridY(const SPlotEdges& plot, int k)
{
    const int dy = (plot.bottom - plot.top) / kDivisions;
    return static_cast<int>(static_cast<float>(k) * static_cast<float>(dy) +
                            static_cast<float>(plot.top));
}

void CGraphAxisLabels::DrawTimes(QPainter& painter, const SPlotEdges& plot, float fMinX,
                                 float fMaxX)
{
    const int nTop = plot.bottom + kTimeLabelGap;
    DrawTimeAt(painter, plot.left, nTop, fMinX);
    DrawTimeAt(painter, plot.right, nTop, fMaxX);
    for (int k = 1; k < kDivisions; ++k) {
        const float fTime = static_cast<float>(k) * (fMaxX - fMinX) / kDivisions + fMinX;
        DrawTimeAt(painter, GridX(plot, k), nTop, fTime);
    }
}

void CGraphAxisLabels::DrawValues(QPainter& painter, const SPlotEdges& plot, float fMaxY,
                                  float fMinY, int nScaleIndex, const std::string& strUnit)
{
    if (nScaleIndex < 0) {
        return;
    }
    DrawValueAt(painter, plot.left, plot.top, fMaxY, nScaleIndex, strUnit);
    DrawValueAt(painter, plot.left, plot.bottom, fMinY, nScaleIndex, strUnit);
    for (int k = 1; k < kDivisions; ++k) {
        const float fValue = fMaxY - static_cast<float>(k) * (fMaxY - fMinY) / kDivisions;
        DrawValueAt(painter, plot.left, GridY(plot, k), fValue, nScaleIndex, strUnit);
    }
}
