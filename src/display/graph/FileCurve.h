#pragma once

#include <QPolygon>

#include <stop_token>

#include "display/graph/TimeGraphFrame.h"
#include "display/graph/ValuePixels.h"
#include "recording/ColumnQuery.h"

class CRecording;

// The curve of a loaded file in a view of its times: the view's first time at the plot's left
// edge, its last at the right edge, each point in the column CTimeColumns gives it, the values
// between the Y limits. Drawn from the recording's summary column by column (CColumnPath), so
// it has the pixels of a line through every point in the view.
class CFileCurve {
public:
    struct STrace {
        QPolygon path;
        SCursorMarker marker;
        bool bStopped = false;     // asked to stop while the path was built
        bool bReadFailed = false;  // some points could not be read back from the file
    };

    CFileCurve(const SPlotEdges& plot, double dMinX, double dMaxX, float fMinY, float fMaxY);

    // The path, and the marker on the last point whose x is at most nAnchorX.
    STrace Trace(const CRecording& recording, int nAnchorX, std::stop_token stop) const;

    int X(double dTime) const { return m_plot.left + m_times.Column(dTime); }
    const CTimeColumns& Times() const { return m_times; }
    const CValuePixels& Values() const { return m_values; }

private:
    SPlotEdges m_plot;
    CTimeColumns m_times;
    CValuePixels m_values;
};
