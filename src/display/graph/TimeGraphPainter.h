#pragma once

#include <stop_token>
#include <vector>

#include "channel/GraphData.h"
#include "display/graph/GraphValueSummary.h"
#include "display/graph/TimeGraphFrame.h"

class CRecording;
class QPainter;
class QPolygon;

// Draws the time graph: the plot with its grid, then why a loaded file could not be read, or
// the curve, the cursor (a red line and two circles on the marker, with its time and value at
// the top) or else the current value, and the axis labels; above the plot, left of the readout,
// notes on a loaded file: how many lines were skipped, where its times go back, how many lines
// after its data were not read. While a file loads, "Loading File..." and how
// much of it is read: in the plot's middle until a point is there, then in the readout's place
// over the part read so far. The live graph is drawn on the UI thread, a loaded file's picture
// on a worker.
class CTimeGraphPainter {
public:
    static constexpr const char* kLoadingText = "Loading File...";

    // The live graph. The points must not change while this runs. Returns where the cursor
    // marker went.
    static SCursorMarker Draw(QPainter& painter, const STimeGraphFrame& frame,
                              const std::vector<CGraphData>& points,
                              const CGraphValueSummary& summary);
    // A loaded file, or the part of it read so far. Once `stop` asks, the drawing ends as soon
    // as it can; the picture is then incomplete. Returns where the cursor marker went.
    static SCursorMarker DrawFile(QPainter& painter, const STimeGraphFrame& frame,
                                  const CRecording& recording, std::stop_token stop = {});

private:
    struct SCurve;

    static void DrawPlotAndGrid(QPainter& painter, const SPlotEdges& plot);
    static void DrawPath(QPainter& painter, const QPolygon& path);
    // Everything after the curve.
    static void DrawAround(QPainter& painter, const STimeGraphFrame& frame, const SCurve& curve);
    // Returns where its text starts.
    static int DrawReadout(QPainter& painter, const STimeGraphFrame& frame,
                           const SCursorMarker& marker, float fLastValue);
};
