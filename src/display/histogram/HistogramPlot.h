#pragma once

#include <QPoint>
#include <QRect>

#include <array>
#include <cstdint>
#include <string>

#include "channel/EnergyHistograms.h"

class CDetectorChannel;
class QPainter;

// Display mode 3: the channel's pulse-energy counters as 127 bars over the histogram's
// rectangle, the tallest bar reaching its top. The bar under the cursor is filled and the
// readout names its count and energy; without one it names the latest sample's energy.
class CHistogramPlot {
public:
    static constexpr int kBins = CEnergyHistograms::kBins;

    // Copies the counters, the bin width and the latest raw sample in one piece.
    void SetData(const CDetectorChannel& channel);
    void SetData(const std::array<int32_t, kBins>& counts, float fBinWidth, int32_t nRawSample);
    void SetRect(const QRect& rect) { m_rect = rect; }
    // The cursor keeps its last place inside the rectangle: a point outside it is ignored.
    void SetCursor(const QPoint& point);
    void SetUnit(const std::string& strUnit) { m_strUnit = strUnit; }

    // Frame, grid, bars and readout; also chooses the selected bin.
    void Draw(QPainter& painter);

    // The bar's rectangle (right and bottom edges excluded); empty for a bin of no count.
    QRect BarRect(int nBin) const;
    int SelectedBin() const { return m_nSelectedBin; }
    std::string Readout() const;

private:
    // The bar's width in pixels.
    float BarWidth() const;
    void DrawBars(QPainter& painter);
    void DrawReadout(QPainter& painter) const;

    std::array<int32_t, kBins> m_counts{};
    float m_fBinWidth = 0.0f;
    int32_t m_nRawSample = 0;
    int32_t m_nMaxCount = 0;  // never below 0
    QRect m_rect;
    QPoint m_cursor;
    int m_nSelectedBin = -1;
    std::string m_strUnit = "W";
};
