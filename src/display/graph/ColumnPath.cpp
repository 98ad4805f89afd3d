/*
 * Appends one pixel column's four points, in the order first, upper, lower and last. Any point
 * equal to the one before it is skipped, so a flat column adds a single point.
 */
#include "display/graph/ColumnPath.h"

#include <algorithm>

void CColumnPath::Add(QPolygon& path, int nX, int nFirstY, int nYOfMin, int nYOfMax, int nLastY)
{
    const QPoint column[] = {
        {nX, nFirstY},
        {nX, std::min(nYOfMax, nYOfMin)},
        {nX, std::max(nYOfMax, nYOfMin)},
        {nX, nLastY},
    };
    for (const QPoint& point : column) {
        if (path.isEmpty() || path.back() != point) {
            path << point;
        }
    }
}
