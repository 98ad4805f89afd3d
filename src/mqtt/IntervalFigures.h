#pragma once

#include <cstdint>
#include <limits>

#include "mqtt/MqttMessages.h"

// Count, mean, minimum and maximum of the values of one interval, gathered as they come.
class CIntervalFigures {
public:
    void Add(double dValue)
    {
        ++m_nCount;
        m_dSum += dValue;
        m_dMinimum = dValue < m_dMinimum ? dValue : m_dMinimum;
        m_dMaximum = dValue > m_dMaximum ? dValue : m_dMaximum;
    }
    // The interval's figures; the next interval starts empty.
    MqttMessages::SIntervalFigures Take()
    {
        MqttMessages::SIntervalFigures figures;
        figures.nCount = m_nCount;
        if (m_nCount != 0) {
            figures.dMean = m_dSum / static_cast<double>(m_nCount);
            figures.dMinimum = m_dMinimum;
            figures.dMaximum = m_dMaximum;
        }
        *this = CIntervalFigures();
        return figures;
    }

private:
    uint64_t m_nCount = 0;
    double m_dSum = 0.0;
    double m_dMinimum = std::numeric_limits<double>::infinity();
    double m_dMaximum = -std::numeric_limits<double>::infinity();
};
