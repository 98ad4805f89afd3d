#pragma once

#include "display/graph/TimeGraphFrame.h"

// The pixel row of a value in the time graph's plot: fMinY on the bottom row, fMaxY on the top
// one, every value clamped into the plot. Equal limits put every value at mid-height.
class CValuePixels {
public:
    CValuePixels(const SPlotEdges& plot, float fMinY, float fMaxY);

    int Y(float fValue) const;
    // The start of a curve may touch the top edge, which the points after it keep off.
    int StartY(float fValue) const;

private:
    float ExactY(float fValue) const;

    SPlotEdges m_plot;
    float m_fMinY;
    float m_fSpanY;
};
