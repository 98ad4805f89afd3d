#pragma once

#include <atomic>
#include <vector>

#include "channel/GraphData.h"
#include "display/GraphValueSummary.h"
#include "display/TimeGraphFrame.h"

class QPainter;

// Draws the time graph: the plot with its grid, then either "Loading File..." or the curve,
// the cursor (a red line and two circles on the marker, with its time and value at the top)
// or else the current value, and the axis labels. The same drawing serves the live graph on
// the UI thread and a loaded file's picture on a worker.
class CTimeGraphPainter {
public:
    static constexpr const char* kLoadingText = "Loading File...";

    struct SResult {
        SCursorMarker marker;
        bool bStopped = false;  // a resize cut the curve short
    };

    // The points must not change while this runs; bResized is cleared first, and set by the
    // UI thread when the pane's size changes.
    static SResult Draw(QPainter& painter, const STimeGraphFrame& frame,
                        const std::vector<CGraphData>& points, const CGraphValueSummary& summary,
                        std::atomic<int>& bResized);

private:
    static void DrawPlotAndGrid(QPainter& painter, const SPlotEdges& plot);
    static void DrawLoading(QPainter& painter, const SPlotEdges& plot);
    static SResult DrawCurve(QPainter& painter, const STimeGraphFrame& frame,
                             const std::vector<CGraphData>& points,
                             const CGraphValueSummary& summary, std::atomic<int>& bResized);
    static void DrawReadout(QPainter& painter, const STimeGraphFrame& frame,
                            const SCursorMarker& marker, const CGraphData& lastPoint);
};
