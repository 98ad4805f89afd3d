/*
 * Maps the live points nFirst to nLast onto plot pixels and builds one polyline from them. X
 * places each point by its time offset from the first point, scaled across the plot width and
 * clamped into it. Trace walks the points in runs that share one x column, which EndOfColumn finds
 * by binary search, and CColumnPath adds each run from its first, lowest, highest and last value,
 * the extremes coming from the summary. The search, and so the whole trace, relies on X never
 * decreasing with the index, which holds only while times do not decrease. MarkerAt reuses the
 * same search for the cursor.
 */
#include "display/graph/GraphCurve.h"

#include "display/graph/ColumnPath.h"

CGraphCurve::CGraphCurve(const SPlotEdges& plot, float fMinY, float fMaxY,
                         const std::vector<CGraphData>& points, int nFirst, int nLast)
    : m_plot(plot),
      m_values(plot, fMinY, fMaxY),
      m_points(points),
      m_nFirst(nFirst),
      m_nLast(nLast),
      m_dSpanT(points[static_cast<size_t>(nLast)].m_dTime -
               points[static_cast<size_t>(nFirst)].m_dTime)
{
}

int CGraphCurve::X(int nPoint) const
{
    // A zero span would divide by zero below; with one time only, every point sits on the left
    // edge.
    if (m_dSpanT == 0.0) {
        return m_plot.left;
    }
    const double dTime = m_points[static_cast<size_t>(nPoint)].m_dTime -
                         m_points[static_cast<size_t>(m_nFirst)].m_dTime;
    // Example: left 100, right 500, span 10 s; a point 2.5 s after the first gives 2.5 / 10 * 400
    // + 100 = 200.
    const double dX = dTime / m_dSpanT * (m_plot.right - m_plot.left) + m_plot.left;
    // Compared as doubles, so a point far outside the range cannot overflow the conversion.
    if (dX >= m_plot.right) {
        // The last point, whose x equals right exactly, lands in column right - 1, the last one
        // inside the plot.
        return m_plot.right - 1;
    }
    // Written negated so that a NaN x also goes to the left edge instead of into the int
    // conversion.
    if (!(dX >= m_plot.left)) {
        return m_plot.left;
    }
    return static_cast<int>(dX);
}

int CGraphCurve::Y(float fValue) const
{
    return m_values.Y(fValue);
}

int CGraphCurve::StartY() const
{
    return m_values.StartY(m_points[static_cast<size_t>(m_nFirst)].m_fValue);
}

int CGraphCurve::EndOfColumn(int nBegin, int nX) const
{
    // The points from nBegin whose x is at most nX form a prefix, since X does not decrease; nLow
    // ends one past it. Example: x 100, 100, 101 from nBegin with nX 100 gives nBegin + 2.
    int nLow = nBegin;
    int nHigh = m_nLast + 1;
    while (nLow < nHigh) {
        const int nMid = nLow + (nHigh - nLow) / 2;
        if (X(nMid) <= nX) {
            nLow = nMid + 1;
        } else {
            nHigh = nMid;
        }
    }
    return nLow;
}

CGraphCurve::STrace CGraphCurve::Trace(const CGraphValueSummary& summary, int nAnchorX,
                                       std::stop_token stop) const
{
    STrace trace;
    if (m_dSpanT == 0.0) {
        // One time only: the curve has no width, so it is one point at the left edge.
        trace.path << QPoint(m_plot.left, StartY());
        trace.marker = MarkerAt(nAnchorX);
        return trace;
    }
    // Only a capacity hint: four vertices per plot column plus the start point.
    trace.path.reserve(4 * (m_plot.right - m_plot.left) + 1);
    trace.path << QPoint(m_plot.left, StartY());
    // Each pass moves on by at least one point, since X(nBegin) <= X(nBegin), so the loop always
    // ends.
    for (int nBegin = m_nFirst; nBegin <= m_nLast;) {
        if (stop.stop_requested()) {
            trace.bStopped = true;
            return trace;
        }
        const int nEnd = EndOfColumn(nBegin, X(nBegin));
        TraceColumn(summary, nBegin, nEnd, trace.path);
        nBegin = nEnd;
    }
    trace.marker = MarkerAt(nAnchorX);
    return trace;
}

void CGraphCurve::TraceColumn(const CGraphValueSummary& summary, int nBegin, int nEnd,
                              QPolygon& path) const
{
    // nEnd - 1 is the run's last point; Range includes both ends.
    const CGraphValueSummary::SRange range =
        summary.Range(m_points, static_cast<size_t>(nBegin), static_cast<size_t>(nEnd - 1));
    CColumnPath::Add(path, X(nBegin), Y(m_points[static_cast<size_t>(nBegin)].m_fValue),
                     Y(range.fMin), Y(range.fMax), Y(m_points[static_cast<size_t>(nEnd - 1)].m_fValue));
}

SCursorMarker CGraphCurve::MarkerAt(int nAnchorX) const
{
    SCursorMarker marker;
    // When even the first point lies right of the anchor, nEnd stays at m_nFirst and the marker
    // keeps its default values.
    const int nEnd = EndOfColumn(m_nFirst, nAnchorX);
    if (nEnd > m_nFirst) {
        const CGraphData& point = m_points[static_cast<size_t>(nEnd - 1)];
        marker.x = X(nEnd - 1);
        marker.y = Y(point.m_fValue);
        marker.point = point;
    }
    return marker;
}
