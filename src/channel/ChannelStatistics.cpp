#include "channel/ChannelStatistics.h"

#include <cfloat>
#include <cmath>

namespace {

// Extremes start at the largest single-precision magnitude so the first sample replaces both.
constexpr double kNoMaximum = -static_cast<double>(FLT_MAX);
constexpr double kNoMinimum = static_cast<double>(FLT_MAX);

// The frequency is measured over windows of at least this many whole seconds.
constexpr int64_t kFrequencyWindowSeconds = 2;
// Rates above 100 Hz are corrected by a fixed factor.
constexpr double kHighRateHz = 100.0;
constexpr double kHighRateCorrection = 0.9846202;

}  // namespace

CChannelStatistics::CChannelStatistics(int64_t perfFrequency, int64_t now)
    : m_perfFrequency(perfFrequency)
{
    ClearStatistics(now);
}

void CChannelStatistics::AddToStatistics(float value)
{
    const double x = value;
    if (x > m_dMax) {
        m_dMax = x;
    }
    if (x < m_dMin) {
        m_dMin = x;
    }
    const double dFromOldMean = x - m_dAverage;
    m_dAverage += dFromOldMean / static_cast<double>(++m_nAvgCount);
    m_dAveragePower = m_dFrequency * m_dAverage;
    m_dSquaredDeviations += dFromOldMean * (x - m_dAverage);
}

double CChannelStatistics::PtpStability() const
{
    return m_nAvgCount == 0 ? 0.0 : std::fabs((m_dMax - m_dMin) / m_dAverage * 100.0);
}

double CChannelStatistics::StdDeviation() const
{
    // The population deviation: every sample since the reset is the whole population.
    return m_nAvgCount == 0 ? 0.0
                            : std::sqrt(m_dSquaredDeviations / static_cast<double>(m_nAvgCount));
}

double CChannelStatistics::RmsStability() const
{
    return m_nAvgCount == 0 ? 0.0 : std::fabs(StdDeviation() / m_dAverage * 100.0);
}

void CChannelStatistics::ClearStatistics(int64_t now)
{
    m_nAvgCount = 0;
    m_dMax = kNoMaximum;
    m_dMin = kNoMinimum;
    m_dAverage = 0.0;
    m_dAveragePower = 0.0;
    m_dSquaredDeviations = 0.0;
    m_dFrequency = 0.0;
    m_nFreqSamples = 0;
    m_freqWindowStart = now;
}

void CChannelStatistics::CloseFrequencyWindow(int64_t now)
{
    const int64_t ticks = now - m_freqWindowStart;
    if (ticks / m_perfFrequency < kFrequencyWindowSeconds) {
        return;
    }
    const double dSeconds = static_cast<double>(ticks) / static_cast<double>(m_perfFrequency);
    const double dFrequency = m_nFreqSamples / dSeconds;
    m_dFrequency = dFrequency > kHighRateHz ? dFrequency * kHighRateCorrection : dFrequency;
    m_freqWindowStart = now;
    m_nFreqSamples = 0;
}
