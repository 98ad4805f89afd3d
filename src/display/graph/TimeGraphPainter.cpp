/*
 * Draws the time graph with QPainter, both the live series (Draw) and a loaded file or the part
 * read so far (DrawFile). Both first paint the white plot with its dotted grid, then trace the
 * curve into polygons, then pass an SCurve to DrawAround. DrawAround puts the readout at the top
 * right, the file notes just left of it, and the axis labels only when a curve gave a last value.
 * The readout's left edge comes back from DrawReadoutText through DrawReadout, so the notes end
 * kNoteGap pixels before it. Curve, grid and cursor-line pens are cosmetic, so they stay one
 * device pixel wide.
 */
#include "display/graph/TimeGraphPainter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStringList>

#include <optional>
#include <string>

#include "channel/MonitorScales.h"
#include "display/graph/FileCurve.h"
#include "display/graph/GraphAxisLabels.h"
#include "display/graph/GraphCurve.h"
#include "display/pane/PanelText.h"
#include "recording/Recording.h"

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

// The %zu formats take the size_t skipped count as it is; the %llu ones get values cast to
// unsigned long long at the call.
constexpr const char* kSkippedLineFormat = "%zu line skipped";
constexpr const char* kSkippedLinesFormat = "%zu lines skipped";
constexpr const char* kBackStepFormat = "times go back at line %llu";
constexpr const char* kLineNotReadFormat = "%llu line after line %llu was not read";
constexpr const char* kLinesNotReadFormat = "%llu lines after line %llu were not read";
constexpr const char* kNoteSeparator = ", ";
// Between the notes and the readout on their right.
constexpr int kNoteGap = 20;

constexpr const char* kCursorFormat = "Cursor at : %.1f Sec, %s%s";
constexpr const char* kCurrentValueFormat = "Current Value: %s%s";

QPen CosmeticPen(const QColor& colour, Qt::PenStyle style = Qt::SolidLine)
{
    // Width 0 plus cosmetic: one device pixel whatever the painter's transform.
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
    // For example, a right edge at 600 and a text 150 wide give nLeft = 600 - 150 - 20 = 430, at
    // height kReadoutTop.
    const int nLeft = plot.right - extent.width() - kReadoutRightGap;
    CPanelText::DrawAt(painter, {nLeft, kReadoutTop}, text);
    return nLeft;
}

// A text in the middle of the plot, shortened in its middle when it is wider.
void DrawInPlot(QPainter& painter, const SPlotEdges& plot, const QString& text)
{
    const int nWidth = plot.right - plot.left;
    // The text is cut to the plot's width first, so the centring below never places it wider than
    // the plot.
    const QString shown = painter.fontMetrics().elidedText(text, Qt::ElideMiddle, nWidth);
    const QSize extent = CPanelText::Extent(painter, shown);
    CPanelText::DrawAt(
        painter, CPanelText::Centred(plot.left, plot.top, nWidth, plot.bottom - plot.top, extent),
        shown);
}

// What a loaded file's reading left out or found amiss, one after the other.
QString FileNotes(const STimeGraphFrame& frame)
{
    QStringList notes;
    if (frame.nSkippedLines > 0) {
        notes << QString::asprintf(frame.nSkippedLines == 1 ? kSkippedLineFormat
                                                            : kSkippedLinesFormat,
                                   frame.nSkippedLines);
    }
    if (frame.nBackStepLine > 0) {
        notes << QString::asprintf(kBackStepFormat,
                                   static_cast<unsigned long long>(frame.nBackStepLine));
    }
    if (frame.nLinesNotRead > 0) {
        notes << QString::asprintf(
            frame.nLinesNotRead == 1 ? kLineNotReadFormat : kLinesNotReadFormat,
            static_cast<unsigned long long>(frame.nLinesNotRead),
            static_cast<unsigned long long>(frame.nLastLineRead));
    }
    return notes.join(kNoteSeparator);
}

// On the line of the readout, ending where the readout starts (nRight): notes that the title
// on the left, as long as a head's name makes it, leaves room for.
void DrawNotes(QPainter& painter, int nRight, const QString& text)
{
    const QSize extent = CPanelText::Extent(painter, text);
    // Right-aligned to nRight and not shortened, so long notes reach further left.
    CPanelText::DrawAt(painter, {nRight - extent.width(), kReadoutTop}, text);
}

QString LoadingText(int nPercent)
{
    // For example, 37 gives "Loading File... 37 %".
    return QString("%1 %2 %").arg(CTimeGraphPainter::kLoadingText).arg(nPercent);
}

void DrawCircle(QPainter& painter, int x, int y, int nRadius)
{
    // A square of side 2r centred on (x, y): r = 4 gives an 8 by 8 box from (x-4, y-4).
    painter.drawEllipse(QRect(x - nRadius, y - nRadius, 2 * nRadius, 2 * nRadius));
}

}  // namespace

// What the drawing of a curve leaves for the rest of the picture.
struct CTimeGraphPainter::SCurve {
    SCursorMarker marker;
    // Its presence also decides whether DrawAround draws the readout and the axis labels.
    std::optional<float> fLastValue;  // none without points
    double dMinX = 0.0;               // the times under the plot's edges
    double dMaxX = 0.0;
};

SCursorMarker CTimeGraphPainter::Draw(QPainter& painter, const STimeGraphFrame& frame,
                                      const std::vector<CGraphData>& points,
                                      const CGraphValueSummary& summary)
{
    DrawPlotAndGrid(painter, frame.plot);
    SCurve curve;
    if (!points.empty()) {
        // The whole series, from index 0 to the last point.
        const int nLast = static_cast<int>(points.size()) - 1;
        const CGraphCurve graphCurve(frame.plot, frame.fMinY, frame.fMaxY, points, 0, nLast);
        const CGraphCurve::STrace trace = graphCurve.Trace(summary, frame.nAnchorX, {});
        DrawPath(painter, trace.path);
        curve.marker = trace.marker;
        curve.fLastValue = points.back().m_fValue;
        // With automatic X, the labels span the first to the last point's time; otherwise the
        // frame's set limits.
        curve.dMinX = frame.bAutoX ? points.front().m_dTime : frame.dMinX;
        curve.dMaxX = frame.bAutoX ? points.back().m_dTime : frame.dMaxX;
    }
    DrawAround(painter, frame, curve);
    return curve.marker;
}

SCursorMarker CTimeGraphPainter::DrawFile(QPainter& painter, const STimeGraphFrame& frame,
                                          const CRecording& recording, std::stop_token stop)
{
    DrawPlotAndGrid(painter, frame.plot);
    SCurve curve;
    // The message fills the plot; with no last value, DrawAround adds only the loading readout and
    // the notes, with no axis labels.
    if (!frame.strUnreadFile.empty()) {
        DrawInPlot(painter, frame.plot, CPanelText::ToText(frame.strUnreadFile));
        DrawAround(painter, frame, curve);
        return {};
    }
    if (recording.Whole()) {
        const CFileCurve fileCurve(frame.plot, frame.dMinX, frame.dMaxX, frame.fMinY,
                                   frame.fMaxY);
        const CFileCurve::STrace trace = fileCurve.Trace(recording, frame.nAnchorX, stop);
        // A trace cut short returns with no readout or labels, leaving the incomplete picture.
        if (trace.bStopped) {
            return {};
        }
        painter.save();
        // Clipped to the plot so that paths beyond the X or Y limits do not draw over the labels
        // outside it.
        painter.setClipRect(frame.plot.left, frame.plot.top, frame.plot.right - frame.plot.left,
                            frame.plot.bottom - frame.plot.top);
        for (const QPolygon& path : trace.paths) {
            DrawPath(painter, path);
        }
        painter.restore();
        curve.marker = trace.marker;
        curve.fLastValue = recording.Whole()->fLast;
        curve.dMinX = frame.dMinX;
        curve.dMaxX = frame.dMaxX;
    } else if (frame.bLoading) {
        DrawInPlot(painter, frame.plot, LoadingText(frame.nLoadingPercent));
        return {};
    }
    DrawAround(painter, frame, curve);
    return curve.marker;
}

void CTimeGraphPainter::DrawAround(QPainter& painter, const STimeGraphFrame& frame,
                                   const SCurve& curve)
{
    // Where a readout would start if there were no point to read out.
    int nReadoutLeft = frame.plot.right - kReadoutRightGap;
    if (frame.bLoading) {
        nReadoutLeft = DrawReadoutText(painter, frame.plot, LoadingText(frame.nLoadingPercent));
    } else if (curve.fLastValue) {
        nReadoutLeft = DrawReadout(painter, frame, curve.marker, *curve.fLastValue);
    }
    const QString notes = FileNotes(frame);
    if (!notes.isEmpty()) {
        DrawNotes(painter, nReadoutLeft - kNoteGap, notes);
    }
    // No last value means no curve was drawn, so there are no labels.
    if (!curve.fLastValue) {
        return;
    }
    CGraphAxisLabels::DrawTimes(painter, frame.plot, curve.dMinX, curve.dMaxX);
    CGraphAxisLabels::DrawValues(painter, frame.plot, frame.fMaxY, frame.fMinY, frame.nYScaleIndex,
                                 frame.strUnit);
}

void CTimeGraphPainter::DrawPlotAndGrid(QPainter& painter, const SPlotEdges& plot)
{
    painter.setPen(CosmeticPen(Qt::black));
    painter.setBrush(Qt::white);
    // The right and bottom edges lie just outside the plot; the -1 makes the outline stop on the
    // last pixel inside them.
    painter.drawRect(plot.left, plot.top, plot.right - plot.left - 1, plot.bottom - plot.top - 1);
    painter.setPen(CosmeticPen(kGridColour, Qt::DotLine));
    // kDivisions - 1 inner lines each way; the outer lines come from the rectangle.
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

void CTimeGraphPainter::DrawPath(QPainter& painter, const QPolygon& path)
{
    if (path.isEmpty()) {
        return;
    }
    const QPen previous = painter.pen();
    painter.setPen(CosmeticPen(kCurveColour));
    // A single point has no segment, so it is drawn as a point.
    if (path.size() == 1) {
        painter.drawPoint(path.front());
    } else {
        // Separate segments, each with both of its ends: a polyline's joins leave out a pixel
        // where the line turns straight back, which a line through every point would draw.
        QVector<QLine> segments;
        segments.reserve(path.size() - 1);
        for (qsizetype n = 1; n < path.size(); ++n) {
            segments.append({path[n - 1], path[n]});
        }
        painter.drawLines(segments);
    }
    painter.setPen(previous);
}

int CTimeGraphPainter::DrawReadout(QPainter& painter, const STimeGraphFrame& frame,
                                   const SCursorMarker& marker, float fLastValue)
{
    // x 0 means no marker was placed, so the current value is read out instead of the cursor.
    if (marker.x <= 0) {
        return DrawReadoutText(
            painter, frame.plot,
            QString::asprintf(kCurrentValueFormat, ShortValue(fLastValue).c_str(),
                              frame.strUnit.c_str()));
    }
    const QPen previous = painter.pen();
    painter.setPen(CosmeticPen(kCursorColour));
    // The red cursor line spans the plot's full height at the marker's x.
    painter.drawLine(marker.x, frame.plot.bottom - 1, marker.x, frame.plot.top);
    painter.setPen(previous);
    const int nLeft = DrawReadoutText(
        painter, frame.plot,
        QString::asprintf(kCursorFormat, marker.point.m_dTime,
                          ShortValue(marker.point.m_fValue).c_str(), frame.strUnit.c_str()));
    // The circles use a 2-pixel pen with no fill, drawn after the readout text.
    painter.setPen(QPen(kCursorColour, kCursorCircleWidth));
    painter.setBrush(Qt::NoBrush);
    DrawCircle(painter, marker.x, marker.y, kOuterCircleRadius);
    DrawCircle(painter, marker.x, marker.y, kInnerCircleRadius);
    painter.setPen(previous);
    return nLeft;
}
