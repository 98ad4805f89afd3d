/*
 * Maps values linearly onto the plot's pixel rows, clamped: Y keeps points between top + 1 and
 * bottom - 1, while StartY lets a curve's first point reach the top row itself.
 */
#include "display/graph/ValuePixels.h"

CValuePixels::CValuePixels(const SPlotEdges& plot, float fMinY, float fMaxY)
    : m_plot(plot), m_fMinY(fMinY), m_fSpanY(fMaxY - fMinY)
{
}

float CValuePixels::ExactY(float fValue) const
{
    // fMinY lands on bottom - 1 and fMaxY on top - 1: with top 10, bottom 110 and limits 0 to 100,
    // the value 50 gives 59 and 100 gives 9, which Y raises to 11.
    return static_cast<float>(m_plot.bottom - 1) -
           static_cast<float>(m_plot.bottom - m_plot.top) * ((fValue - m_fMinY) / m_fSpanY);
}

int CValuePixels::Y(float fValue) const
{
    if (m_fSpanY == 0.0f) {
        return (m_plot.bottom - m_plot.top) / 2 + m_plot.top;
    }
    const float fY = ExactY(fValue);
    // The truncated y is at most top exactly when the float is below top + 1.
    if (!(fY >= static_cast<float>(m_plot.top + 1))) {
        return m_plot.top + 1;
    }
    if (fY >= static_cast<float>(m_plot.bottom)) {
        return m_plot.bottom - 1;
    }
    return static_cast<int>(fY);
}

int CValuePixels::StartY(float fValue) const
{
    if (m_fSpanY == 0.0f) {
        return Y(fValue);
    }
    const float fY = ExactY(fValue);
    if (!(fY >= static_cast<float>(m_plot.top))) {
        return m_plot.top;
    }
    if (fY >= static_cast<float>(m_plot.bottom)) {
        return m_plot.bottom - 1;
    }
    return static_cast<int>(fY);
}
