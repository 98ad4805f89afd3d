/*
 * A single point is counted as a one-line stretch and appended, so adding a point and joining
 * stretches follow one rule.
 */
#include "recording/LineTimes.h"

#include <algorithm>

void CLineTimes::AddPoint(double dTime)
{
    CLineTimes point;
    point.m_nLines = 1;
    point.m_nFirstPoint = 0;
    point.m_dFirstTime = point.m_dLastTime = point.m_dMinTime = point.m_dMaxTime = dTime;
    Append(point);
}

void CLineTimes::Append(const CLineTimes& later)
{
    if (!m_nBackStep) {
        if (HasPoints() && later.HasPoints() && later.m_dFirstTime < m_dLastTime) {
            m_nBackStep = m_nLines + *later.m_nFirstPoint;
        } else if (later.m_nBackStep) {
            m_nBackStep = m_nLines + *later.m_nBackStep;
        }
    }
    if (later.HasPoints()) {
        if (!HasPoints()) {
            m_nFirstPoint = m_nLines + *later.m_nFirstPoint;
            m_dFirstTime = later.m_dFirstTime;
            m_dMinTime = later.m_dMinTime;
            m_dMaxTime = later.m_dMaxTime;
        }
        m_dLastTime = later.m_dLastTime;
        m_dMinTime = std::min(m_dMinTime, later.m_dMinTime);
        m_dMaxTime = std::max(m_dMaxTime, later.m_dMaxTime);
    }
    m_nLines += later.m_nLines;
}
