#pragma once

#include <cstdint>
#include <optional>
#include <stop_token>
#include <vector>

#include "recording/PointSpan.h"
#include "recording/Recording.h"

// The pixel column of a time in a view from dFrom to dTo seconds, nColumns wide: the view's
// width cut into equal steps, the last one closed at dTo. The one rule by which both a picture
// drawn from a summary and a line through every point place a time, so they agree pixel for
// pixel.
class CTimeColumns {
public:
    CTimeColumns(double dFrom, double dTo, int nColumns);

    // For a time inside the view.
    int Column(double dTime) const
    {
        const double dColumn = Position(dTime);
        if (dColumn >= m_dLastColumn) {
            return m_nColumns - 1;
        }
        return dColumn > 0.0 ? static_cast<int>(dColumn) : 0;
    }
    // Where a time falls, in columns from the view's start: outside the view for a time
    // outside it.
    double Position(double dTime) const { return (dTime - m_dFrom) * m_dScale; }
    bool Contains(double dTime) const { return dTime >= m_dFrom && dTime <= m_dTo; }
    double From() const { return m_dFrom; }
    double To() const { return m_dTo; }
    int Columns() const { return m_nColumns; }

private:
    double m_dFrom;
    double m_dTo;
    int m_nColumns;
    double m_dScale;
    double m_dLastColumn;
};

// What a view of a recording needs for its picture: per pixel column, the span of the points
// whose time falls in it. The summary answers for every run of points that lies inside one
// column; only the blocks cut by a column's edge are read back from the file, so the cost
// follows the view's width, not the number of points in it.
class CColumnQuery {
public:
    struct SResult {
        std::vector<std::optional<SPointSpan>> columns;
        // The last point before the view and the first one after it, which the line across
        // its edges goes to.
        std::optional<CGraphData> before;
        std::optional<CGraphData> after;
        bool bStopped = false;    // asked to stop: the columns are incomplete
        bool bReadFailed = false;  // a block could not be read back: its points are missing
    };

    static SResult Run(const CRecording& recording, const CTimeColumns& view,
                       std::stop_token stop = {});
};
