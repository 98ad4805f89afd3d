#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "channel/HistogramScrollCounter.h"

// The pulse-energy histograms of a channel: 127 bins over the full scale, and a 128 x 128
// matrix whose newest row (127) collects samples and which scrolls up by one row every 501
// samples counted over both channels. Not thread-safe: the channel calls it under its lock.
struct CEnergyHistograms {
    static constexpr int kBins = 127;
    static constexpr int32_t kMaxCount = 5'000'000;
    static constexpr int kMatrixSide = 128;

    std::array<int32_t, kBins> m_histogram{};
    float m_fBinWidth = 0.0f;
    std::vector<float> m_histogram3D;  // row-major, kMatrixSide rows of kMatrixSide columns

protected:
    explicit CEnergyHistograms(CHistogramScrollCounter& scroll);

    // Counts one sample of the given bin; false (nothing counted) when the bin lies above the
    // last one, i.e. the sample was at full scale.
    bool AddToHistograms(int nBin, float fFullScale);

private:
    void ScrollMatrix();

    CHistogramScrollCounter& m_scroll;
};
