#include "channel/GraphSeries.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// An empty range is inverted at the largest magnitudes so any first point replaces both ends.
constexpr float kEmptyMaxY = -FLT_MAX;
constexpr float kEmptyMinY = FLT_MAX;

// A flat trace gets a band of +-10 % so the graph can still place it.
constexpr double kFlatUpper = 1.1;
constexpr double kFlatLower = 0.9;

}  // namespace

void CGraphSeries::AddPoint(double dTime, float fValue)
{
    m_points.push_back({dTime, fValue});
    DropPointsOutsideSpan(dTime);
    m_nPoints = static_cast<int32_t>(m_points.size());
    UpdateYRange();
}

void CGraphSeries::Clear()
{
    m_points.clear();
    m_points.shrink_to_fit();
    m_fMaxY = kEmptyMaxY;
    m_fMinY = kEmptyMinY;
    m_nPoints = 0;
}

void CGraphSeries::DropPointsOutsideSpan(double dNow)
{
    // A point leaves once its age in whole seconds reaches the span. The points are in time
    // order, so the old ones form a prefix, removed in one step; the storage is kept for the
    // points still to come, which the window bounds.
    const auto firstKept = std::find_if(m_points.begin(), m_points.end(), [&](const CGraphData& p) {
        return std::trunc(dNow - p.m_dTime) < m_fSpan;
    });
    m_points.erase(m_points.begin(), firstKept);
}

void CGraphSeries::UpdateYRange()
{
    m_fMaxY = kEmptyMaxY;
    m_fMinY = kEmptyMinY;
    for (int i = 0; i < m_nPoints; ++i) {
        const float fValue = m_points[i].m_fValue;
        if (fValue > m_fMaxY) {
            m_fMaxY = fValue;
        }
        if (fValue < m_fMinY) {
            m_fMinY = fValue;
        }
    }
    if (m_fMaxY == m_fMinY) {
        if (m_fMaxY == 0.0f) {
            m_fMaxY = 1.0f;
            m_fMinY = 0.0f;
        } else {
            m_fMaxY = static_cast<float>(m_fMaxY * kFlatUpper);
            m_fMinY = static_cast<float>(m_fMinY * kFlatLower);
        }
    }
}
