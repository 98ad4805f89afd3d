#include "display/graph/FileCurve.h"

#include <cmath>
#include <optional>

#include "display/graph/ColumnPath.h"
#include "recording/BlockPoints.h"
#include "recording/Recording.h"

namespace {

// How far beyond the plot's edges a pixel of the line may lie: far enough that moving a point
// farther out to here shifts the line inside the plot by well under a pixel, near enough for
// the rasteriser's integers.
constexpr double kFarPixels = double(1 << 20);

}  // namespace

// The paths of the points given in file order: consecutive points inside the view add their
// column to the path being built, and a point outside it ends that path with the line out to
// it; of a run of points beyond the same edge, only the first and last can reach the plot.
class CCurveWalk {
public:
    CCurveWalk(const CFileCurve& curve, int nAnchorX, CFileCurve::STrace& trace)
        : m_curve(curve), m_nAnchorX(nAnchorX), m_trace(trace)
    {
    }

    void Add(const CGraphData& point)
    {
        const CTimeColumns& times = m_curve.Times();
        if (times.Contains(point.m_dTime)) {
            AddSpan(times.Column(point.m_dTime), SPointSpan::Of(point));
            return;
        }
        const QPointF pixel = m_curve.Pixel(point);
        const int nSide = point.m_dTime < times.From() ? -1 : 1;
        if (m_span) {
            CloseColumn();
            m_trace.paths.push_back(m_curve.Crossing(m_path.back(), pixel));
            ClosePath();
        } else if (m_outside && m_nSide != nSide) {
            m_trace.paths.push_back(m_curve.Crossing(*m_outside, pixel));
        }
        m_outside = pixel;
        m_nSide = nSide;
    }

    // Consecutive points, all in column nColumn.
    void AddSpan(int nColumn, const SPointSpan& span)
    {
        if (m_span && nColumn == m_nColumn) {
            m_span->Extend(span);
            return;
        }
        CloseColumn();
        if (m_outside) {
            const QPointF first(m_curve.Plot().left + nColumn, m_curve.Values().Y(span.fFirst));
            m_trace.paths.push_back(m_curve.Crossing(*m_outside, first));
            m_outside.reset();
        }
        m_span = span;
        m_nColumn = nColumn;
    }

    void Finish()
    {
        CloseColumn();
        ClosePath();
    }

private:
    void CloseColumn()
    {
        if (!m_span) {
            return;
        }
        const CValuePixels& values = m_curve.Values();
        const int nX = m_curve.Plot().left + m_nColumn;
        CColumnPath::Add(m_path, nX, values.Y(m_span->fFirst), values.Y(m_span->fMin),
                         values.Y(m_span->fMax), values.Y(m_span->fLast));
        if (nX <= m_nAnchorX) {
            m_trace.marker.x = nX;
            m_trace.marker.y = values.Y(m_span->fLast);
            m_trace.marker.point = {m_span->dLastTime, m_span->fLast};
        }
        m_span.reset();
    }

    void ClosePath()
    {
        if (!m_path.isEmpty()) {
            m_trace.paths.push_back(std::move(m_path));
            m_path = {};
        }
    }

    const CFileCurve& m_curve;
    const int m_nAnchorX;
    CFileCurve::STrace& m_trace;
    QPolygon m_path;                  // inside the plot, not yet ended
    std::optional<SPointSpan> m_span;  // the last point's column, while it is inside the view
    int m_nColumn = 0;
    std::optional<QPointF> m_outside;  // the last point, while it is outside the view
    int m_nSide = 0;                   // -1 before the view, 1 after it
};

CFileCurve::CFileCurve(const SPlotEdges& plot, double dMinX, double dMaxX, float fMinY,
                       float fMaxY)
    : m_plot(plot), m_times(dMinX, dMaxX, plot.right - plot.left), m_values(plot, fMinY, fMaxY)
{
}

CFileCurve::STrace CFileCurve::Trace(const CRecording& recording, int nAnchorX,
                                     std::stop_token stop) const
{
    STrace trace;
    if (m_times.Columns() <= 0) {
        return trace;
    }
    CCurveWalk walk(*this, nAnchorX, trace);
    if (recording.BackStepLine()) {
        TraceEveryPoint(recording, walk, stop, trace);
    } else {
        TraceFromSummary(recording, walk, stop, trace);
    }
    if (trace.bStopped) {
        return trace;
    }
    walk.Finish();
    return trace;
}

void CFileCurve::TraceFromSummary(const CRecording& recording, CCurveWalk& walk,
                                  std::stop_token stop, STrace& trace) const
{
    const CColumnQuery::SResult columns = CColumnQuery::Run(recording, m_times, stop);
    trace.bStopped = columns.bStopped;
    trace.bReadFailed = columns.bReadFailed;
    if (trace.bStopped) {
        return;
    }
    if (columns.before) {
        walk.Add(*columns.before);
    }
    for (int nColumn = 0; nColumn < m_times.Columns(); ++nColumn) {
        if (const auto& span = columns.columns[static_cast<std::size_t>(nColumn)]) {
            walk.AddSpan(nColumn, *span);
        }
    }
    if (columns.after) {
        walk.Add(*columns.after);
    }
}

void CFileCurve::TraceEveryPoint(const CRecording& recording, CCurveWalk& walk,
                                 std::stop_token stop, STrace& trace) const
{
    CBlockPoints block;
    const CBlockPoints::FPoint add = [&walk](const CGraphData& point) { walk.Add(point); };
    for (const auto& pSegment : recording.Segments()) {
        if (pSegment->Levels().empty()) {
            continue;
        }
        for (std::size_t n = 0; n < pSegment->Levels().front().size(); ++n) {
            if (stop.stop_requested()) {
                trace.bStopped = true;
                return;
            }
            trace.bReadFailed = !block.Read(recording, *pSegment, n, add) || trace.bReadFailed;
        }
    }
}

QPointF CFileCurve::Pixel(const CGraphData& point) const
{
    const double dColumn = m_times.Contains(point.m_dTime)
                               ? m_times.Column(point.m_dTime)
                               : std::floor(m_times.Position(point.m_dTime));
    return {m_plot.left + dColumn, double(m_values.Y(point.m_fValue))};
}

QPolygon CFileCurve::Crossing(QPointF from, QPointF to) const
{
    const double dLow = m_plot.left - kFarPixels;
    const double dHigh = m_plot.right + kFarPixels;
    // `end` moved along the line toward `other` until it is no farther out than allowed.
    const auto nearer = [&](QPointF end, QPointF other) {
        const double dX = end.x() < dLow ? dLow : (end.x() > dHigh ? dHigh : end.x());
        if (dX == end.x()) {
            return QPoint(int(end.x()), int(end.y()));
        }
        const double dAlong = (dX - end.x()) / (other.x() - end.x());
        return QPoint(int(dX), int(std::lround(end.y() + dAlong * (other.y() - end.y()))));
    };
    return QPolygon({nearer(from, to), nearer(to, from)});
}
