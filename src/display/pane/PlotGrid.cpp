#include "display/pane/PlotGrid.h"

#include <QPainter>
#include <QPen>
#include <QRect>

namespace {

const QColor kGridColour(60, 60, 60);

}  // namespace

void CPlotGrid::Draw(QPainter& painter, const QRect& plot)
{
    const int nLeft = plot.left();
    const int nTop = plot.top();
    const int nRight = plot.left() + plot.width();
    const int nBottom = plot.top() + plot.height();
    const int dx = (nRight - nLeft) / kDivisions;
    const int dy = (nBottom - nTop) / kDivisions;

    // Each line stops one pixel short of its end point, as a pen that moves to a point and draws
    // a line to the next does.
    painter.save();
    painter.setPen(QPen(kGridColour, 0, Qt::DotLine));
    for (int k = 1; k < kDivisions; ++k) {
        const int x = static_cast<int>(static_cast<float>(k * dx + nLeft));
        painter.drawLine(x, nBottom - 1, x, nTop + 1);
    }
    for (int k = 1; k < kDivisions; ++k) {
        const int y = static_cast<int>(static_cast<float>(k * dy + nTop));
        painter.drawLine(nLeft, y, nRight - 2, y);
    }
    painter.restore();
}
