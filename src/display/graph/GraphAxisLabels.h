#pragma once

#include <QString>

#include <string>

#include "display/graph/TimeGraphFrame.h"

class QPainter;

// The numbers along the time graph's axes: six times under the plot, from its left to its
// right edge, and six values left of it, from its top to its bottom edge, each at a grid line
// or an edge.
class CGraphAxisLabels {
public:
    static constexpr int kDivisions = 5;

    // Seconds with one decimal, or as many as tell the labels of a narrow view apart, each
    // centred under its position.
    static void DrawTimes(QPainter& painter, const SPlotEdges& plot, double dMinX, double dMaxX);
    // The values formatted from scale row nScaleIndex upward (long form) with the unit,
    // right-aligned against the plot and centred on their position.
    static void DrawValues(QPainter& painter, const SPlotEdges& plot, float fMaxY, float fMinY,
                           int nScaleIndex, const std::string& strUnit);

    static QString TimeText(double dSeconds, int nDecimals);
    // Grid line k (1 to 4) across the width and down the height, as the grid places them.
    static int GridX(const SPlotEdges& plot, int k);
    static int GridY(const SPlotEdges& plot, int k);
};
