#pragma once

// One time-graph point: seconds since the graph was last cleared, or since a recording started,
// and the value then. The time is a double: a float loses the milliseconds after a few hours.
struct CGraphData {
    double m_dTime = 0.0;
    float m_fValue = 0.0f;
};
