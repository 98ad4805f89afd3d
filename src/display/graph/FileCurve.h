#pragma once

#include <QPointF>
#include <QPolygon>

#include <stop_token>
#include <vector>

#include "display/graph/TimeGraphFrame.h"
#include "display/graph/ValuePixels.h"
#include "recording/ColumnQuery.h"

class CCurveWalk;
class CRecording;

// The curve of a loaded file in a view of its times: the view's first time at the plot's left
// edge, its last at the right edge, each point in the column CTimeColumns gives it, the values
// between the Y limits, drawn as a line through every point in file order would be drawn
// clipped to the plot. Inside the view it is drawn column by column (CColumnPath); the line
// from the last point before an excursion out of the view to the first one after it is drawn
// as it crosses the plot. A file whose times grow is drawn from its summary; one whose times go
// back is read in file order.
class CFileCurve {
public:
    struct STrace {
        // Each a line through its pixels, a single one a dot; the lines across the view's edges
        // reach out of the plot, and are drawn clipped to it.
        std::vector<QPolygon> paths;
        SCursorMarker marker;
        bool bStopped = false;     // asked to stop while the path was built
        bool bReadFailed = false;  // some points could not be read back from the file
    };

    CFileCurve(const SPlotEdges& plot, double dMinX, double dMaxX, float fMinY, float fMaxY);

    // The paths, and the marker on the last point whose x is at most nAnchorX.
    STrace Trace(const CRecording& recording, int nAnchorX, std::stop_token stop) const;

    // The pixel of a point: inside the view as its column places it; outside it, as far beyond
    // the plot's edge as its time is beyond the view's.
    QPointF Pixel(const CGraphData& point) const;
    // The line from one pixel to another, either of them outside the plot: when one lies
    // farther out than a line across the plot could need, it is moved along the line to there.
    QPolygon Crossing(QPointF from, QPointF to) const;
    const SPlotEdges& Plot() const { return m_plot; }
    const CTimeColumns& Times() const { return m_times; }
    const CValuePixels& Values() const { return m_values; }

private:
    void TraceFromSummary(const CRecording& recording, CCurveWalk& walk,
                          std::stop_token stop, STrace& trace) const;
    void TraceEveryPoint(const CRecording& recording, CCurveWalk& walk, std::stop_token stop,
                         STrace& trace) const;

    SPlotEdges m_plot;
    CTimeColumns m_times;
    CValuePixels m_values;
};
