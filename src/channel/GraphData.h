#pragma once

// One time-graph point: seconds since the graph was last cleared, and the value then.
struct CGraphData {
    float m_fTime = 0.0f;
    float m_fValue = 0.0f;
};
