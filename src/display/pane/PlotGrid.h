#pragma once

class QPainter;
class QRect;

// The dotted grey grid that divides a plot into five by five cells.
class CPlotGrid {
public:
    static constexpr int kDivisions = 5;

    // Draws the four inner vertical and four inner horizontal lines of `plot` (right and
    // bottom edges excluded) and leaves the painter's pen as it was.
    static void Draw(QPainter& painter, const QRect& plot);
};
