#include "channel/EnergyHistograms.h"

#include <algorithm>

namespace {

// Each sample adds this much height to its cell of the newest matrix row.
constexpr double kCellIncrement = 0.1;

}  // namespace

CEnergyHistograms::CEnergyHistograms(CHistogramScrollCounter& scroll)
    : m_histogram3D(kMatrixSide * kMatrixSide, 0.0f), m_scroll(scroll)
{
}

bool CEnergyHistograms::AddToHistograms(int nBin, float fFullScale)
{
    m_fBinWidth = fFullScale / kBins;
    if (nBin < 0 || nBin >= kBins) {
        return false;
    }
    if (m_histogram[nBin] < kMaxCount) {
        ++m_histogram[nBin];
    }
    const bool bScroll = m_scroll.CountSample();
    float& fCell = m_histogram3D[(kMatrixSide - 1) * kMatrixSide + nBin];
    fCell = static_cast<float>(fCell + kCellIncrement);
    if (bScroll) {
        ScrollMatrix();
    }
    return true;
}

void CEnergyHistograms::ScrollMatrix()
{
    // Row r takes row r + 1; the oldest row falls off the top and the newest starts empty.
    std::copy(m_histogram3D.begin() + kMatrixSide, m_histogram3D.end(), m_histogram3D.begin());
    std::fill(m_histogram3D.end() - kMatrixSide, m_histogram3D.end(), 0.0f);
}
