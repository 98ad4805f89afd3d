#include "display/graph/GraphAxisLabels.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

#include "channel/MonitorScales.h"
#include "display/pane/PanelText.h"

namespace {

// Room between the labels and the plot.
constexpr int kTimeLabelGap = 6;
constexpr int kValueLabelGap = 3;

// Centred on nX, unless that would cut it at an edge of the pane: the last time sits on the
// plot's right edge, which is closer to the pane's edge than half a long time is wide.
// Tenths of a second, or more digits when the steps between the labels are smaller, so that a
// zoomed view does not label every grid line alike.
int TimeDecimals(double dStep)
{
    constexpr int kMostDecimals = 6;
    int nDecimals = 1;
    while (nDecimals < kMostDecimals && dStep > 0.0 && dStep < 0.999 * std::pow(10.0, -nDecimals)) {
        ++nDecimals;
    }
    return nDecimals;
}

void DrawTimeAt(QPainter& painter, int nX, int nTop, double dSeconds, int nDecimals)
{
    const QString text = CGraphAxisLabels::TimeText(dSeconds, nDecimals);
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

QString CGraphAxisLabels::TimeText(double dSeconds, int nDecimals)
{
    return QString::asprintf("%.*f", nDecimals, dSeconds);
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

void CGraphAxisLabels::DrawTimes(QPainter& painter, const SPlotEdges& plot, double dMinX,
                                 double dMaxX)
{
    const int nTop = plot.bottom + kTimeLabelGap;
    const int nDecimals = TimeDecimals((dMaxX - dMinX) / kDivisions);
    DrawTimeAt(painter, plot.left, nTop, dMinX, nDecimals);
    DrawTimeAt(painter, plot.right, nTop, dMaxX, nDecimals);
    for (int k = 1; k < kDivisions; ++k) {
        DrawTimeAt(painter, GridX(plot, k), nTop, k * (dMaxX - dMinX) / kDivisions + dMinX,
                   nDecimals);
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
