#pragma once

#include <stop_token>
#include <vector>

#include "channel/GraphData.h"
#include "display/graph/GraphCurve.h"
#include "display/graph/GraphValueSummary.h"
#include "display/graph/TimeGraphFrame.h"

class QPainter;

// Draws the time graph: the plot with its grid, then either "Loading File...", or why a loaded
// file could not be read, or the curve, the cursor (a red line and two circles on the marker,
// with its time and value at the top) or else the current value, and the axis labels; above
// the plot, left of the readout, how many lines of a loaded file were left out. The same drawing
// serves the live graph on the UI thread and a loaded file's picture on a worker.
class CTimeGraphPainter {
public:
    static constexpr const char* kLoadingText = "Loading File...";

    // The points must not change while this runs. Once `stop` asks, the drawing ends as soon
    // as it can; the picture is then incomplete. Returns where the cursor marker went.
    static SCursorMarker Draw(QPainter& painter, const STimeGraphFrame& frame,
                              const std::vector<CGraphData>& points,
                              const CGraphValueSummary& summary, std::stop_token stop = {});

private:
    static void DrawPlotAndGrid(QPainter& painter, const SPlotEdges& plot);
    static CGraphCurve::STrace DrawCurve(QPainter& painter, const STimeGraphFrame& frame,
                                         const std::vector<CGraphData>& points,
                                         const CGraphValueSummary& summary, std::stop_token stop);
    // Returns where its text starts.
    static int DrawReadout(QPainter& painter, const STimeGraphFrame& frame,
                           const SCursorMarker& marker, const CGraphData& lastPoint);
};
