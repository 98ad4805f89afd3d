#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "channel/GraphData.h"

// The plot rectangle by its edges; the right and bottom edges lie just outside it.
struct SPlotEdges {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool operator==(const SPlotEdges&) const = default;
};

// Everything one drawing of the time graph reads besides the points, copied on the UI thread so
// that a worker can draw a loaded file while the user goes on panning and zooming.
struct STimeGraphFrame {
    SPlotEdges plot;
    float fMaxY = 1.0f;
    float fMinY = 0.0f;
    double dMaxX = 10.0;
    double dMinX = 0.0;
    bool bAutoX = true;
    bool bFileLoaded = false;
    bool bLoading = false;
    int nLoadingPercent = 0;  // of the file read so far, while it loads
    int nAnchorX = 0;
    int nYScaleIndex = 0;  // -1: no Y labels
    std::string strUnit = "W";
    std::string strUnreadFile;      // why a loaded file shows nothing; empty when it has points
    std::size_t nSkippedLines = 0;  // lines of a loaded file left out of the curve
    std::uint64_t nBackStepLine = 0;  // the first line whose time goes back; 0: none does
    std::uint64_t nLinesNotRead = 0;  // from the line that ended the data to the file's end
    std::uint64_t nLastLineRead = 0;

    bool operator==(const STimeGraphFrame&) const = default;
};

// Where the last drawing of the curve put the cursor marker; x 0 when it put none.
struct SCursorMarker {
    int x = 0;
    int y = 0;
    CGraphData point;
};
