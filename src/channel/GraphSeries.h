#pragma once

#include <cstdint>
#include <vector>

#include "channel/GraphData.h"

// The points of a time graph and its ranges. The channel appends one point per graph tick and
// keeps only the points of the current window; the time graph keeps the same record for what
// it shows and for a series loaded from a file.
class CGraphSeries {
public:
    // Appends {dTime, fValue}, drops the points whose whole-second age has reached the span,
    // and recomputes the Y range over what is left.
    void AddPoint(double dTime, float fValue);
    // Removes every point and releases their storage; the Y range is left empty (inverted).
    void Clear();

    int32_t m_bAutoY = 1;
    int32_t m_bAutoX = 1;
    float m_fMaxY = 1.0f;
    float m_fMinY = 0.0f;
    double m_dMaxX = 0.0;
    double m_dMinX = 0.0;
    double m_dFileMaxX = 0.0;
    double m_dFileMinX = 0.0;
    std::vector<CGraphData> m_points;  // time order, oldest first
    int32_t m_nPoints = 0;
    float m_fSpan = 20.0f;  // seconds

private:
    void DropPointsOutsideSpan(double dNow);
    void UpdateYRange();
};
