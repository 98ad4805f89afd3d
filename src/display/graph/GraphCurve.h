#pragma once

#include <QPolygon>

#include <stop_token>
#include <vector>

#include "channel/GraphData.h"
#include "display/graph/GraphValueSummary.h"
#include "display/graph/TimeGraphFrame.h"

// The curve of the time graph through points nFirst to nLast: the first point's time at the
// left edge, the last one's at the right edge, the values between the Y limits, every pixel
// clamped into the plot.
//
// A line through every point of a long recording would draw thousands of segments into each
// pixel column, all of them inside the span between the column's lowest and highest pixel.
// The path below draws, per column, that span and the column's first and last pixel, joined to
// its neighbours: the same pixels, at a cost that depends on the plot's width, not on the
// number of points. The times must not decrease.
class CGraphCurve {
public:
    struct STrace {
        QPolygon path;  // a single point when the drawn range has one time only
        SCursorMarker marker;
        bool bStopped = false;  // asked to stop while the path was built
    };

    CGraphCurve(const SPlotEdges& plot, float fMinY, float fMaxY,
                const std::vector<CGraphData>& points, int nFirst, int nLast);

    // The path, and the marker on the last point whose x is at most nAnchorX. Stops as soon as
    // `stop` asks.
    STrace Trace(const CGraphValueSummary& summary, int nAnchorX, std::stop_token stop) const;

    // The pixel of a point, as a line through every point would place it.
    int X(int nPoint) const;
    int Y(float fValue) const;
    // Where the line starts: the first point's value at the left edge, clamped to the plot.
    int StartY() const;

private:
    float ExactY(float fValue) const;
    // One past the last point at or before nLast whose x is at most nX.
    int EndOfColumn(int nBegin, int nX) const;
    void TraceColumn(const CGraphValueSummary& summary, int nBegin, int nEnd, QPolygon& path) const;
    SCursorMarker MarkerAt(int nAnchorX) const;

    const SPlotEdges m_plot;
    const float m_fMinY;
    const float m_fSpanY;
    const std::vector<CGraphData>& m_points;
    const int m_nFirst;
    const int m_nLast;
    const float m_fSpanT;
};
