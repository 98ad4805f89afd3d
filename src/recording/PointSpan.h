#pragma once

#include "channel/GraphData.h"

// What a picture needs of a run of consecutive points: the first and last time and value, and
// the lowest and highest value.
struct SPointSpan {
    double dFirstTime = 0.0;
    double dLastTime = 0.0;
    float fFirst = 0.0f;
    float fLast = 0.0f;
    float fMin = 0.0f;
    float fMax = 0.0f;

    static SPointSpan Of(const CGraphData& point)
    {
        return {point.m_dTime, point.m_dTime, point.m_fValue, point.m_fValue, point.m_fValue,
                point.m_fValue};
    }

    // `later` holds the points right after these.
    void Extend(const SPointSpan& later)
    {
        dLastTime = later.dLastTime;
        fLast = later.fLast;
        fMin = later.fMin < fMin ? later.fMin : fMin;
        fMax = later.fMax > fMax ? later.fMax : fMax;
    }

    bool operator==(const SPointSpan&) const = default;
};
