/*
 * Draws a channel's energy counters as bars scaled to the largest count inside a set rectangle.
 * SetData copies counters, bin width and latest raw sample together; Draw frames the rectangle,
 * lays the grid and draws the bars, picking on the way the first non-empty bar under the cursor,
 * and the readout it draws afterwards depends on that choice. Readout therefore reports the bin
 * chosen by the last Draw.
 */
#include "display/histogram/HistogramPlot.h"

#include <QPainter>

#include <algorithm>
#include <cstdio>

#include "channel/ChannelSnapshots.h"
#include "channel/MonitorScales.h"
#include "display/pane/PanelText.h"
#include "display/pane/PlotGrid.h"

namespace {

const QColor kBarColour(0, 0, 255);
constexpr int kReadoutMargin = 20;
constexpr int kReadoutY = 10;
constexpr int kRawFullScale = 4095;

std::string FormatEnergy(float fValue)
{
    std::string text;
    theScales.FormatValue(text, 0, fValue, false);
    return text;
}

}  // namespace

void CHistogramPlot::SetData(const CDetectorChannel& channel)
{
    const CChannelSnapshots::SHistogram histogram = CChannelSnapshots::Histogram(channel);
    SetData(histogram.m_counts, histogram.m_fBinWidth, histogram.m_nRawSample);
}

void CHistogramPlot::SetData(const std::array<int32_t, kBins>& counts, float fBinWidth,
                             int32_t nRawSample)
{
    m_counts = counts;
    m_fBinWidth = fBinWidth;
    m_nRawSample = nRawSample;
    // With all counts zero or below, the largest is 0 and BarRect gives every bar no height.
    m_nMaxCount = std::max(0, *std::max_element(counts.begin(), counts.end()));
}

void CHistogramPlot::SetCursor(const QPoint& point)
{
    if (m_rect.contains(point)) {
        m_cursor = point;
    }
}

float CHistogramPlot::BarWidth() const
{
    return static_cast<float>(static_cast<double>(m_rect.width()) / kBins);
}

QRect CHistogramPlot::BarRect(int nBin) const
{
    const int nLeft = m_rect.left();
    const int nTop = m_rect.top();
    const int nRight = m_rect.left() + m_rect.width();
    const int nBottom = m_rect.top() + m_rect.height();
    const float w = BarWidth();

    int nBarTop = nBottom;
    if (m_nMaxCount != 0) {
        // The count scales against the largest: with top 0, bottom 100, largest 50 and count 20,
        // the top is 30 * 100 / 50 = 60, a bar 40 high; the largest count reaches the top, a zero
        // count gets no height.
        nBarTop = static_cast<int>(static_cast<float>(m_nMaxCount - m_counts[nBin]) *
                                       static_cast<float>(nBottom - nTop) /
                                       static_cast<float>(m_nMaxCount) +
                                   static_cast<float>(nTop));
    }
    // Neighbours share their border line, so inner bars start one pixel to the left.
    int nBarLeft = 0;
    int nBarRight = 0;
    // With w 2.0 and left 10, bin 0 spans 10 to 12 and bin 1 starts at 11; the first and last bars
    // are pinned to the rect's edges, so rounding leaves no gap at either end.
    if (nBin == 0) {
        nBarLeft = nLeft;
        nBarRight = static_cast<int>(static_cast<float>(nLeft) + w);
    } else if (nBin == kBins - 1) {
        nBarLeft = static_cast<int>(static_cast<float>(nBin) * w + static_cast<float>(nLeft - 1));
        nBarRight = nRight;
    } else {
        nBarLeft = static_cast<int>(static_cast<float>(nBin) * w + static_cast<float>(nLeft - 1));
        nBarRight = static_cast<int>(static_cast<float>(nBin + 1) * w + static_cast<float>(nLeft));
    }
    return {nBarLeft, nBarTop, nBarRight - nBarLeft, nBottom - nBarTop};
}

void CHistogramPlot::Draw(QPainter& painter)
{
    painter.save();
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    // The outline goes one pixel in from the right and bottom, so it stays within the rectangle.
    painter.drawRect(m_rect.adjusted(0, 0, -1, -1));
    CPlotGrid::Draw(painter, m_rect);
    DrawBars(painter);
    painter.restore();
    DrawReadout(painter);
}

void CHistogramPlot::DrawBars(QPainter& painter)
{
    painter.setPen(QPen(kBarColour, 0));
    painter.setBrush(Qt::white);
    m_nSelectedBin = -1;
    for (int nBin = 0; nBin < kBins; ++nBin) {
        const QRect bar = BarRect(nBin);
        if (bar.isEmpty()) {
            continue;  // a bin of no count is a bar of no height
        }
        // A border pixel shared by two bars selects the lower bin, the first one found.
        if (m_nSelectedBin < 0 && bar.contains(m_cursor)) {
            m_nSelectedBin = nBin;
            painter.fillRect(bar, kBarColour);
        } else {
            painter.drawRect(bar.adjusted(0, 0, -1, -1));
        }
    }
}

std::string CHistogramPlot::Readout() const
{
    char szText[128];
    if (m_nSelectedBin >= 0) {
        // Bin index times bin width: bin 10 at width 0.5 reads 5.0.
        const float fEnergy = static_cast<float>(m_nSelectedBin) * m_fBinWidth;
        std::snprintf(szText, sizeof szText, "Cursor at: %i Counts at  %s%s",
                      m_counts[m_nSelectedBin], FormatEnergy(fEnergy).c_str(), m_strUnit.c_str());
    } else {
        // The latest sample placed on the histogram's energy axis.
        const auto fEnergy = static_cast<float>(static_cast<double>(m_nRawSample) / kRawFullScale *
                                                kBins * m_fBinWidth);
        std::snprintf(szText, sizeof szText, "Current Value: %s%s", FormatEnergy(fEnergy).c_str(),
                      m_strUnit.c_str());
    }
    return szText;
}

void CHistogramPlot::DrawReadout(QPainter& painter) const
{
    const QString text = CPanelText::ToText(Readout());
    const int nWidth = CPanelText::Extent(painter, text).width();
    const int nRight = m_rect.left() + m_rect.width();
    CPanelText::DrawAt(painter, {nRight - nWidth - kReadoutMargin, kReadoutY}, text);
}
