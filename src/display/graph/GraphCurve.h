#pragma once

#include <QPolygon>

#include <stop_token>
#include <vector>

#include "channel/GraphData.h"
#include "display/graph/GraphValueSummary.h"
#include "display/graph/TimeGraphFrame.h"
#include "display/graph/ValuePixels.h"

// The curve of the live time graph through points nFirst to nLast: the first point's time at
// the left edge, the last one's at the right edge, the values between the Y limits, every pixel
// clamped into the plot, drawn column by column (CColumnPath). The times must not decrease.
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
    // One past the last point at or before nLast whose x is at most nX.
    int EndOfColumn(int nBegin, int nX) const;
    void TraceColumn(const CGraphValueSummary& summary, int nBegin, int nEnd, QPolygon& path) const;
    SCursorMarker MarkerAt(int nAnchorX) const;

    const SPlotEdges m_plot;
    const CValuePixels m_values;
    const std::vector<CGraphData>& m_points;
    const int m_nFirst;
    const int m_nLast;
    const double m_dSpanT;
};
