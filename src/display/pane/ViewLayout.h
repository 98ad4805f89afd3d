#pragma once

#include <QFont>
#include <QRect>

#include <array>

// Where things go in a pane, worked out again on every resize from the pane's size: the
// rectangles of the histogram and of the time graph's plot, the four panel fonts and the
// three boxes along the bottom edge. Everything is proportional to the pane, so a quarter
// pane shows the same picture at a quarter of the size.
class CViewLayout {
public:
    // The scale arrows at the right end of the first box.
    struct SArrowSquares {
        QRect up;
        QRect down;
    };

    // The panels ask for a heavier weight than any font has; the font system takes its
    // heaviest instead.
    static constexpr int kPanelFontWeight = 1400;
    static constexpr const char* kPanelFontFamily = "Arial";
    // The thin frame along the edges of the pane with the keyboard focus.
    static constexpr int kFocusFrameWidth = 2;

    void Resize(int cx, int cy);

    int ClientWidth() const { return m_nClientWidth; }
    int ClientHeight() const { return m_nClientHeight; }
    const QRect& HistogramRect() const { return m_histogramRect; }
    const QRect& GraphRect() const { return m_graphRect; }
    // Where a widget that covers the pane goes: inside the focus frame.
    const QRect& CoverRect() const { return m_coverRect; }

    const QFont& ValueFont() const { return m_valueFont; }
    const QFont& UnitFont() const { return m_unitFont; }
    const QFont& StatisticsFont() const { return m_statisticsFont; }
    const QFont& BoxFont() const { return m_boxFont; }

    // Boxes 1 to 3 (A, B, C) from left to right; neighbours share their border line.
    const QRect& Box(int nBox) const { return m_boxes.at(static_cast<size_t>(nBox - 1)); }
    static SArrowSquares ArrowSquares(const QRect& boxA);

    // A bold sans-serif font whose character cell is nHeight pixels high and whose average
    // character is nWidth pixels wide.
    static QFont PanelFont(int nHeight, int nWidth);

private:
    void PlaceBoxes();

    int m_nClientWidth = 0;
    int m_nClientHeight = 0;
    QRect m_histogramRect;
    QRect m_graphRect;
    QRect m_coverRect;
    QFont m_valueFont;
    QFont m_unitFont;
    QFont m_statisticsFont;
    QFont m_boxFont;
    std::array<QRect, 3> m_boxes;
};
