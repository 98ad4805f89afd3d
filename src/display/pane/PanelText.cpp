/*
 * Measures and places text from its top-left corner rather than from its baseline, using the
 * painter's current font metrics.
 */
#include "display/pane/PanelText.h"

#include <QFontMetrics>
#include <QPainter>

QSize CPanelText::Extent(const QPainter& painter, const QString& text)
{
    const QFontMetrics metrics = painter.fontMetrics();
    return {metrics.horizontalAdvance(text), metrics.height()};
}

void CPanelText::DrawAt(QPainter& painter, QPoint topLeft, const QString& text)
{
    // drawText takes a baseline, so the ascent moves the text down from the cell's top.
    painter.drawText(topLeft + QPoint(0, painter.fontMetrics().ascent()), text);
}

QPoint CPanelText::Centred(int x0, int y0, int nWidth, int nHeight, QSize extent)
{
    return {x0 + nWidth / 2 - extent.width() / 2, y0 + nHeight / 2 - extent.height() / 2};
}
