#include "display/graph/GraphCurve.h"

#include <algorithm>

CGraphCurve::CGraphCurve(const SPlotEdges& plot, float fMinY, float fMaxY,
                         const std::vector<CGraphData>& points, int nFirst, int nLast)
    : m_plot(plot),
      m_fMinY(fMinY),
      m_fSpanY(fMaxY - fMinY),
      m_points(points),
      m_nFirst(nFirst),
      m_nLast(nLast),
      m_fSpanT(points[static_cast<size_t>(nLast)].m_fTime -
               points[static_cast<size_t>(nFirst)].m_fTime)
{
}

int CGraphCurve::X(int nPoint) const
{
    if (m_fSpanT == 0.0f) {
        return m_plot.left;
    }
    const float fTime = m_points[static_cast<size_t>(nPoint)].m_fTime -
                        m_points[static_cast<size_t>(m_nFirst)].m_fTime;
    const float fX = fTime / m_fSpanT * static_cast<float>(m_plot.right - m_plot.left) +
                     static_cast<float>(m_plot.left);
    // Compared as floats, so a point far outside the range cannot overflow the conversion.
    if (fX >= static_cast<float>(m_plot.right)) {
        return m_plot.right - 1;
    }
    if (!(fX >= static_cast<float>(m_plot.left))) {
        return m_plot.left;
    }
    return static_cast<int>(fX);
}

float CGraphCurve::ExactY(float fValue) const
{
    return static_cast<float>(m_plot.bottom - 1) -
           static_cast<float>(m_plot.bottom - m_plot.top) * ((fValue - m_fMinY) / m_fSpanY);
}

int CGraphCurve::Y(float fValue) const
{
    if (m_fSpanY == 0.0f) {
        return (m_plot.bottom - m_plot.top) / 2 + m_plot.top;
    }
    const float fY = ExactY(fValue);
    // The truncated y is at most top exactly when the float is below top + 1.
    if (!(fY >= static_cast<float>(m_plot.top + 1))) {
        return m_plot.top + 1;
    }
    if (fY >= static_cast<float>(m_plot.bottom)) {
        return m_plot.bottom - 1;
    }
    return static_cast<int>(fY);
}

// The start may touch the top edge, which the points after it keep off.
int CGraphCurve::StartY() const
{
    const float fValue = m_points[static_cast<size_t>(m_nFirst)].m_fValue;
    if (m_fSpanY == 0.0f) {
        return Y(fValue);
    }
    const float fY = ExactY(fValue);
    if (!(fY >= static_cast<float>(m_plot.top))) {
        return m_plot.top;
    }
    if (fY >= static_cast<float>(m_plot.bottom)) {
        return m_plot.bottom - 1;
    }
    return static_cast<int>(fY);
}

int CGraphCurve::EndOfColumn(int nBegin, int nX) const
{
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
    if (m_fSpanT == 0.0f) {
        // One time only: the curve has no width, so it is one point at the left edge.
        trace.path << QPoint(m_plot.left, StartY());
        trace.marker = MarkerAt(nAnchorX);
        return trace;
    }
    trace.path.reserve(4 * (m_plot.right - m_plot.left) + 1);
    trace.path << QPoint(m_plot.left, StartY());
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

// A line through the column's points would go from its first to its last pixel and visit every
// pixel between the lowest and the highest one on the way: first, top, bottom, last draws
// exactly those.
void CGraphCurve::TraceColumn(const CGraphValueSummary& summary, int nBegin, int nEnd,
                              QPolygon& path) const
{
    const int nX = X(nBegin);
    const CGraphValueSummary::SRange range =
        summary.Range(m_points, static_cast<size_t>(nBegin), static_cast<size_t>(nEnd - 1));
    const int nYOfMax = Y(range.fMax);
    const int nYOfMin = Y(range.fMin);
    const QPoint column[] = {
        {nX, Y(m_points[static_cast<size_t>(nBegin)].m_fValue)},
        {nX, std::min(nYOfMax, nYOfMin)},
        {nX, std::max(nYOfMax, nYOfMin)},
        {nX, Y(m_points[static_cast<size_t>(nEnd - 1)].m_fValue)},
    };
    for (const QPoint& point : column) {
        if (path.isEmpty() || path.back() != point) {
            path << point;
        }
    }
}

SCursorMarker CGraphCurve::MarkerAt(int nAnchorX) const
{
    SCursorMarker marker;
    const int nEnd = EndOfColumn(m_nFirst, nAnchorX);
    if (nEnd > m_nFirst) {
        const CGraphData& point = m_points[static_cast<size_t>(nEnd - 1)];
        marker.x = X(nEnd - 1);
        marker.y = Y(point.m_fValue);
        marker.point = point;
    }
    return marker;
}
