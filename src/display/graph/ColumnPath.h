#pragma once

#include <QPolygon>

// A line through many points draws, in each pixel column, everything between the column's
// lowest and highest pixel, entered at its first point's pixel and left at its last one's. The
// path drawn instead visits, per column, the first pixel, the top, the bottom and the last
// pixel: the same pixels, at a cost that follows the plot's width.
class CColumnPath {
public:
    // The column's pixels, after those of the columns to its left.
    static void Add(QPolygon& path, int nX, int nFirstY, int nYOfMin, int nYOfMax, int nLastY);
};
