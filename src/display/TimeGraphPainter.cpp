/*
 * Paints a time-graph frame with QPainter from a snapshot of the graph and its points. It draws
 * the white plot with a dotted grid, then either the loading text or the curve, the readout and
 * the axis labels. DrawCurve picks the range of point indices to show and lets CGraphCurve trace
 * the pixel path and the cursor marker. The path is then drawn as separate segments. DrawReadout
 * draws either the last point's value or the cursor's line, text and circles. The curve and the
 * cursor restore the pen they found.
 */
#include "display/TimeGraphPainter.h"

#include <QPainter>

#include <string>

#include "channel/MonitorScales.h"
#include "display/GraphAxisLabels.h"
#include "display/GraphCurve.h"
#include "display/PanelText.h"
#include "display/TimeGraph.h"

namespace {

const QColor kGridColour(60, 60, 60);
const QColor kCurveColour(0, 0, 255);
const QColor kCursorColour(255, 0, 0);
constexpr int kCursorCircleWidth = 2;
constexpr int kOuterCircleRadius = 4;
constexpr int kInnerCircleRadius = 2;
// The readout sits at the top, this far left of the plot's right edge.
constexpr int kReadoutRightGap = 20;
constexpr int kReadoutTop = 10;

constexpr const char* kCursorFormat = "Cursor at : %.1f Sec, %s%s";
constexpr const char* kCurrentValueFormat = "Current Value: %s%s";

// A cosmetic pen of width 0 stays one pixel wide whatever the painter's transform.
QPen CosmeticPen(const QColor& colour, Qt::PenStyle style = Qt::SolidLine)
{
    QPen pen(colour, 0, style);
    pen.setCosmetic(true);
    return pen;
}

std::string ShortValue(float fValue)
{
    std::string text;
    theScales.FormatValue(text, 0, fValue, false);
    return text;
}

void DrawReadoutText(QPainter& painter, const SPlotEdges& plot, const QString& text)
{
    const QSize extent = CPanelText::Extent(painter, text);
    // The readout is placed from the plot's right edge: a right edge of 600 and text 120 wide put
    // it at x 460. Its y of 10 is taken from the painter's origin, not the plot's top.
    CPanelText::DrawAt(painter, {plot.right - extent.width() - kReadoutRightGap, kReadoutTop},
                       text);
}

void DrawCircle(QPainter& painter, int x, int y, int nRadius)
{
    // The circle's bounding square has side 2r and is centred on the point: r 4 at (100, 50) gives
    // a square at (96, 46), 8 by 8.
    painter.drawEllipse(QRect(x - nRadius, y - nRadius, 2 * nRadius, 2 * nRadius));
}

}  // namespace

CTimeGraphPainter::SResult CTimeGraphPainter::Draw(QPainter& painter, const STimeGraphFrame& frame,
                                                   const std::vector<CGraphData>& points,
                                                   const CGraphValueSummary& summary,
                                                   std::atomic<int>& bResized)
{
    DrawPlotAndGrid(painter, frame.plot);
    // While a file is loading, the result is empty, so no marker is set.
    if (frame.bLoading) {
        DrawLoading(painter, frame.plot);
        return {};
    }
    // With no points only the grid is drawn: no readout and no labels.
    if (points.empty()) {
        return {};
    }
    const SResult result = DrawCurve(painter, frame, points, summary, bResized);
    DrawReadout(painter, frame, result.marker, points.back());
    // Under X autoscale, the time labels follow the first and last points, not the frame's limits.
    const float fMinX = frame.bAutoX ? points.front().m_fTime : frame.fMinX;
    const float fMaxX = frame.bAutoX ? points.back().m_fTime : frame.fMaxX;
    CGraphAxisLabels::DrawTimes(painter, frame.plot, fMinX, fMaxX);
    CGraphAxisLabels::DrawValues(painter, frame.plot, frame.fMaxY, frame.fMinY, frame.nYScaleIndex,
                                 frame.strUnit);
    return result;
}

void CTimeGraphPainter::DrawPlotAndGrid(QPainter& painter, const SPlotEdges& plot)
{
    painter.setPen(CosmeticPen(Qt::black));
    painter.setBrush(Qt::white);
    // Right and bottom are exclusive, so the outline is drawn one pixel short: left 10 and right
    // 110 give an outline from 10 to 109.
    painter.drawRect(plot.left, plot.top, plot.right - plot.left - 1, plot.bottom - plot.top - 1);
    painter.setPen(CosmeticPen(kGridColour, Qt::DotLine));
    // Only the inner division lines are drawn; the outline already marks the outer ones.
    for (int k = 1; k < CGraphAxisLabels::kDivisions; ++k) {
        const int x = CGraphAxisLabels::GridX(plot, k);
        painter.drawLine(x, plot.bottom - 1, x, plot.top);
    }
    for (int k = 1; k < CGraphAxisLabels::kDivisions; ++k) {
        const int y = CGraphAxisLabels::GridY(plot, k);
        painter.drawLine(plot.left, y, plot.right - 1, y);
    }
    painter.setPen(CosmeticPen(Qt::black));
}

void CTimeGraphPainter::DrawLoading(QPainter& painter, const SPlotEdges& plot)
{
    const QSize extent = CPanelText::Extent(painter, kLoadingText);
    CPanelText::DrawAt(painter,
                       CPanelText::Centred(plot.left, plot.top, plot.right - plot.left,
                                           plot.bottom - plot.top, extent),
                       kLoadingText);
}

CTimeGraphPainter::SResult CTimeGraphPainter::DrawCurve(QPainter& painter,
                                                        const STimeGraphFrame& frame,
                                                        const std::vector<CGraphData>& points,
                                                        const CGraphValueSummary& summary,
                                                        std::atomic<int>& bResized)
{
    // Cleared before tracing, so only a resize during this trace cuts it short.
    bResized = 0;
    const int nLastIndex = static_cast<int>(points.size()) - 1;
    int nFirst = 0;
    int nLast = nLastIndex;
    // Live data draws every point. A file draws only the indices FindIndex finds for the frame's
    // time limits.
    if (frame.bFileLoaded) {
        nFirst = CTimeGraph::FindIndex(points, frame.fMinX, 0, nLastIndex);
        nLast = CTimeGraph::FindIndex(points, frame.fMaxX, 0, nLastIndex);
    }
    // Limits that end up reversed give no curve and no marker.
    if (nFirst > nLast) {
        return {};
    }
    const CGraphCurve curve(frame.plot, frame.fMinY, frame.fMaxY, points, nFirst, nLast);
    const CGraphCurve::STrace trace = curve.Trace(summary, frame.nAnchorX, bResized);
    const QPen previous = painter.pen();
    painter.setPen(CosmeticPen(kCurveColour));
    // A path of a single point has no segment to draw, so it is drawn as a point.
    if (trace.path.size() == 1) {
        painter.drawPoint(trace.path.front());
    } else {
        // Separate segments, each with both of its ends: a polyline's joins leave out a pixel
        // where the line turns straight back, which a line through every point would draw.
        QVector<QLine> segments;
        segments.reserve(trace.path.size() - 1);
        for (qsizetype n = 1; n < trace.path.size(); ++n) {
            segments.append({trace.path[n - 1], trace.path[n]});
        }
        painter.drawLines(segments);
    }
    painter.setPen(previous);
    return {trace.marker, trace.bStopped};
}

void CTimeGraphPainter::DrawReadout(QPainter& painter, const STimeGraphFrame& frame,
                                    const SCursorMarker& marker, const CGraphData& lastPoint)
{
    // An x of 0 or below means there is no cursor; Unfreeze sets it to -1.
    if (marker.x <= 0) {
        DrawReadoutText(
            painter, frame.plot,
            QString::asprintf(kCurrentValueFormat, ShortValue(lastPoint.m_fValue).c_str(),
                              frame.strUnit.c_str()));
        return;
    }
    const QPen previous = painter.pen();
    painter.setPen(CosmeticPen(kCursorColour));
    // The cursor line runs the full plot height; bottom - 1 is used because bottom is exclusive.
    painter.drawLine(marker.x, frame.plot.bottom - 1, marker.x, frame.plot.top);
    painter.setPen(previous);
    DrawReadoutText(
        painter, frame.plot,
        QString::asprintf(kCursorFormat, static_cast<double>(marker.point.m_fTime),
                          ShortValue(marker.point.m_fValue).c_str(), frame.strUnit.c_str()));
    // The circles are drawn after the text, as hollow rings with a 2-pixel pen that is not
    // cosmetic.
    painter.setPen(QPen(kCursorColour, kCursorCircleWidth));
    painter.setBrush(Qt::NoBrush);
    DrawCircle(painter, marker.x, marker.y, kOuterCircleRadius);
    DrawCircle(painter, marker.x, marker.y, kInnerCircleRadius);
    painter.setPen(previous);
}
