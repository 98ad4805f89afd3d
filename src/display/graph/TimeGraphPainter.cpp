#include "display/graph/TimeGraphPainter.h"

#include <QFontMetrics>
#include <QPainter>

#include <string>

#include "channel/MonitorScales.h"
#include "display/graph/GraphAxisLabels.h"
#include "display/graph/GraphCurve.h"
#include "display/graph/TimeGraph.h"
#include "display/pane/PanelText.h"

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

constexpr const char* kSkippedLineFormat = "%zu line skipped";
constexpr const char* kSkippedLinesFormat = "%zu lines skipped";
// Between the note of skipped lines and the readout on its right.
constexpr int kNoteGap = 20;

constexpr const char* kCursorFormat = "Cursor at : %.1f Sec, %s%s";
constexpr const char* kCurrentValueFormat = "Current Value: %s%s";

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

// Returns where the text starts.
int DrawReadoutText(QPainter& painter, const SPlotEdges& plot, const QString& text)
{
    const QSize extent = CPanelText::Extent(painter, text);
    const int nLeft = plot.right - extent.width() - kReadoutRightGap;
    CPanelText::DrawAt(painter, {nLeft, kReadoutTop}, text);
    return nLeft;
}

// A text in the middle of the plot, shortened in its middle when it is wider.
void DrawInPlot(QPainter& painter, const SPlotEdges& plot, const QString& text)
{
    const int nWidth = plot.right - plot.left;
    const QString shown = painter.fontMetrics().elidedText(text, Qt::ElideMiddle, nWidth);
    const QSize extent = CPanelText::Extent(painter, shown);
    CPanelText::DrawAt(
        painter, CPanelText::Centred(plot.left, plot.top, nWidth, plot.bottom - plot.top, extent),
        shown);
}

// On the line of the readout, ending where the readout starts (nRight): a note that the title
// on the left, as long as a head's name makes it, leaves room for.
void DrawSkippedLines(QPainter& painter, int nRight, std::size_t nLines)
{
    const QString text =
        QString::asprintf(nLines == 1 ? kSkippedLineFormat : kSkippedLinesFormat, nLines);
    const QSize extent = CPanelText::Extent(painter, text);
    CPanelText::DrawAt(painter, {nRight - extent.width(), kReadoutTop}, text);
}

void DrawCircle(QPainter& painter, int x, int y, int nRadius)
{
    painter.drawEllipse(QRect(x - nRadius, y - nRadius, 2 * nRadius, 2 * nRadius));
}

}  // namespace

SCursorMarker CTimeGraphPainter::Draw(QPainter& painter, const STimeGraphFrame& frame,
                                      const std::vector<CGraphData>& points,
                                      const CGraphValueSummary& summary, std::stop_token stop)
{
    DrawPlotAndGrid(painter, frame.plot);
    if (frame.bLoading) {
        DrawInPlot(painter, frame.plot, kLoadingText);
        return {};
    }
    if (!frame.strUnreadFile.empty()) {
        DrawInPlot(painter, frame.plot, CPanelText::ToText(frame.strUnreadFile));
        return {};
    }
    // Where a readout would start if the file had no point to read out.
    int nReadoutLeft = frame.plot.right - kReadoutRightGap;
    const CGraphCurve::STrace trace =
        points.empty() ? CGraphCurve::STrace{} : DrawCurve(painter, frame, points, summary, stop);
    if (trace.bStopped) {
        return {};
    }
    if (!points.empty()) {
        nReadoutLeft = DrawReadout(painter, frame, trace.marker, points.back());
    }
    if (frame.nSkippedLines > 0) {
        DrawSkippedLines(painter, nReadoutLeft - kNoteGap, frame.nSkippedLines);
    }
    if (points.empty()) {
        return {};
    }
    const float fMinX = frame.bAutoX ? points.front().m_fTime : frame.fMinX;
    const float fMaxX = frame.bAutoX ? points.back().m_fTime : frame.fMaxX;
    CGraphAxisLabels::DrawTimes(painter, frame.plot, fMinX, fMaxX);
    CGraphAxisLabels::DrawValues(painter, frame.plot, frame.fMaxY, frame.fMinY, frame.nYScaleIndex,
                                 frame.strUnit);
    return trace.marker;
}

void CTimeGraphPainter::DrawPlotAndGrid(QPainter& painter, const SPlotEdges& plot)
{
    painter.setPen(CosmeticPen(Qt::black));
    painter.setBrush(Qt::white);
    painter.drawRect(plot.left, plot.top, plot.right - plot.left - 1, plot.bottom - plot.top - 1);
    painter.setPen(CosmeticPen(kGridColour, Qt::DotLine));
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

CGraphCurve::STrace CTimeGraphPainter::DrawCurve(QPainter& painter, const STimeGraphFrame& frame,
                                                 const std::vector<CGraphData>& points,
                                                 const CGraphValueSummary& summary,
                                                 std::stop_token stop)
{
    const int nLastIndex = static_cast<int>(points.size()) - 1;
    int nFirst = 0;
    int nLast = nLastIndex;
    if (frame.bFileLoaded) {
        nFirst = CTimeGraph::FindIndex(points, frame.fMinX, 0, nLastIndex);
        nLast = CTimeGraph::FindIndex(points, frame.fMaxX, 0, nLastIndex);
    }
    if (nFirst > nLast) {
        return {};
    }
    const CGraphCurve curve(frame.plot, frame.fMinY, frame.fMaxY, points, nFirst, nLast);
    CGraphCurve::STrace trace = curve.Trace(summary, frame.nAnchorX, stop);
    if (trace.bStopped) {
        return trace;
    }
    const QPen previous = painter.pen();
    painter.setPen(CosmeticPen(kCurveColour));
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
    return trace;
}

int CTimeGraphPainter::DrawReadout(QPainter& painter, const STimeGraphFrame& frame,
                                   const SCursorMarker& marker, const CGraphData& lastPoint)
{
    if (marker.x <= 0) {
        return DrawReadoutText(
            painter, frame.plot,
            QString::asprintf(kCurrentValueFormat, ShortValue(lastPoint.m_fValue).c_str(),
                              frame.strUnit.c_str()));
    }
    const QPen previous = painter.pen();
    painter.setPen(CosmeticPen(kCursorColour));
    painter.drawLine(marker.x, frame.plot.bottom - 1, marker.x, frame.plot.top);
    painter.setPen(previous);
    const int nLeft = DrawReadoutText(
        painter, frame.plot,
        QString::asprintf(kCursorFormat, static_cast<double>(marker.point.m_fTime),
                          ShortValue(marker.point.m_fValue).c_str(), frame.strUnit.c_str()));
    painter.setPen(QPen(kCursorColour, kCursorCircleWidth));
    painter.setBrush(Qt::NoBrush);
    DrawCircle(painter, marker.x, marker.y, kOuterCircleRadius);
    DrawCircle(painter, marker.x, marker.y, kInnerCircleRadius);
    painter.setPen(previous);
    return nLeft;
}
