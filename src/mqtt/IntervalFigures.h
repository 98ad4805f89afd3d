#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "mqtt/MqttMessages.h"

// Count, mean, spread, minimum and maximum of the values of one interval, gathered as they
// come. The spread is a running variance (Welford's), so a constant input gives exactly 0
// rather than the difference of two large sums.
class CIntervalFigures {
public:
    void Add(double dValue)
    {
        ++m_nCount;
        const double dDelta = dValue - m_dMean;
        m_dMean += dDelta / static_cast<double>(m_nCount);
        m_dSquares += dDelta * (dValue - m_dMean);
        m_dMinimum = dValue < m_dMinimum ? dValue : m_dMinimum;
        m_dMaximum = dValue > m_dMaximum ? dValue : m_dMaximum;
    }
    // The interval's figures; the next interval starts empty.
    MqttMessages::SIntervalFigures Take()
    {
        MqttMessages::SIntervalFigures figures;
        figures.nCount = m_nCount;
        if (m_nCount != 0) {
            figures.dMean = m_dMean;
            figures.dMinimum = m_dMinimum;
            figures.dMaximum = m_dMaximum;
            // Of the population, as the statistics pane gives it.
            figures.dStdDeviation = std::sqrt(m_dSquares / static_cast<double>(m_nCount));
        }
        *this = CIntervalFigures();
        return figures;
    }

private:
    uint64_t m_nCount = 0;
    double m_dMean = 0.0;
    double m_dSquares = 0.0;  // the sum of squared differences from the running mean
    double m_dMinimum = std::numeric_limits<double>::infinity();
    double m_dMaximum = -std::numeric_limits<double>::infinity();
};
