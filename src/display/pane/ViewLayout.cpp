#include "display/pane/ViewLayout.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Margins of the histogram and of the time graph's plot; the graph keeps room on the left
// for its axis labels.
constexpr int kPlotMargin = 20;
constexpr int kHistogramTop = 30;
constexpr int kGraphLeft = 100;
constexpr int kGraphTop = 40;

// Font cells as fractions of the pane: height of 300ths, width of 500ths.
constexpr int kHeightParts = 300;
constexpr int kWidthParts = 500;
constexpr int kValueFontHeight = 200;
constexpr int kValueFontWidth = 50;
constexpr int kUnitFontHeight = 60;
constexpr int kUnitFontWidth = 20;
constexpr int kTextFontHeight = 27;  // statistics lines and box texts
constexpr int kTextFontWidth = 15;

constexpr double kBoxHeightShare = 0.1;
constexpr int kBoxCount = 3;

constexpr int kMaxFontWeight = 1000;
// No screen is this tall; beyond it a font's metrics mean nothing (a pane as large as a widget
// may be, from a damaged layout file, would otherwise ask for cells of millions of pixels).
constexpr int kLargestCell = 16384;
constexpr int kMaxStretch = 4000;  // QFont's limit

// A rectangle from its edges, the right and bottom ones excluded.
QRect FromEdges(int nLeft, int nTop, int nRight, int nBottom)
{
    return {nLeft, nTop, nRight - nLeft, nBottom - nTop};
}

// nParts of nWhole of a length. A pane may be as large as a widget can be (2^24 - 1 pixels,
// from a damaged layout file, say): 32 bits cannot hold that length times the parts.
int Share(int nLength, int nParts, int nWhole)
{
    return static_cast<int>(int64_t{nLength} * nParts / nWhole);
}

}  // namespace

void CViewLayout::Resize(int cx, int cy)
{
    m_histogramRect = FromEdges(kPlotMargin, kHistogramTop, cx - kPlotMargin, cy - kPlotMargin);
    m_graphRect = FromEdges(kGraphLeft, kGraphTop, cx - kPlotMargin, cy - kPlotMargin);
    m_coverRect = FromEdges(kFocusFrameWidth, kFocusFrameWidth, cx - kFocusFrameWidth,
                            cy - kFocusFrameWidth);
    m_nClientWidth = cx;
    m_nClientHeight = cy;
    m_valueFont = PanelFont(Share(cy, kValueFontHeight, kHeightParts),
                            Share(cx, kValueFontWidth, kWidthParts));
    m_unitFont =
        PanelFont(Share(cy, kUnitFontHeight, kHeightParts), Share(cx, kUnitFontWidth, kWidthParts));
    m_statisticsFont =
        PanelFont(Share(cy, kTextFontHeight, kHeightParts), Share(cx, kTextFontWidth, kWidthParts));
    m_boxFont = m_statisticsFont;
    PlaceBoxes();
}

void CViewLayout::PlaceBoxes()
{
    const int nLeft = 0;
    const int nRight = m_nClientWidth;
    const int nBottom = m_nClientHeight;
    const int nThird = (nRight - nLeft) / kBoxCount;
    const int nTop = static_cast<int>(nBottom - nBottom * kBoxHeightShare);
    // Each box starts one pixel inside its left neighbour so that their borders coincide.
    m_boxes[0] = FromEdges(nLeft, nTop, nLeft + nThird, nBottom);
    m_boxes[1] = FromEdges(nLeft + nThird - 1, nTop, nLeft + 2 * nThird, nBottom);
    m_boxes[2] = FromEdges(nLeft + 2 * nThird - 1, nTop, nRight, nBottom);
}

CViewLayout::SArrowSquares CViewLayout::ArrowSquares(const QRect& boxA)
{
    const int nRight = boxA.x() + boxA.width();
    const int nHalf = boxA.height() / 2;
    return {FromEdges(nRight - nHalf, boxA.y(), nRight, boxA.y() + nHalf + 1),
            FromEdges(nRight - nHalf, boxA.y() + nHalf, nRight, boxA.y() + boxA.height())};
}

QFont CViewLayout::PanelFont(int nHeight, int nWidth)
{
    nHeight = std::min(nHeight, kLargestCell);
    nWidth = std::min(nWidth, kLargestCell);
    QFont font(kPanelFontFamily);
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(static_cast<QFont::Weight>(std::min(kPanelFontWeight, kMaxFontWeight)));
    // The size asked for is the whole character cell (ascent and descent); Qt sizes the em.
    font.setPixelSize(std::max(1, nHeight));
    const int nCell = QFontMetrics(font).height();
    if (nCell > 0) {
        font.setPixelSize(std::max(
            1, static_cast<int>(std::lround(static_cast<double>(nHeight) * nHeight / nCell))));
    }
    const int nAverage = QFontMetrics(font).averageCharWidth();
    if (nAverage > 0 && nWidth > 0) {
        font.setStretch(
            std::clamp(static_cast<int>(std::lround(100.0 * nWidth / nAverage)), 1, kMaxStretch));
    }
    return font;
}
