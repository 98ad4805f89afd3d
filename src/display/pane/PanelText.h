#pragma once

#include <QPoint>
#include <QSize>
#include <QString>

#include <string>

class QPainter;

// Text placement of the panels: a text is placed by the top-left corner of its cell, and its
// extent is its advance and the font's cell height.
class CPanelText {
public:
    static QSize Extent(const QPainter& painter, const QString& text);
    static void DrawAt(QPainter& painter, QPoint topLeft, const QString& text);
    // Where a text of `extent` goes to sit in the middle of (x0, y0, nWidth, nHeight); each
    // half is truncated on its own.
    static QPoint Centred(int x0, int y0, int nWidth, int nHeight, QSize extent);

    static QString ToText(const std::string& text) { return QString::fromStdString(text); }
};
