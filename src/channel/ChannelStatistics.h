#pragma once

#include <cstdint>

// Running statistics of a channel's calibrated values since the last reset, and the rate at
// which samples arrive. Every sample since the reset weighs the same; only the frequency uses
// a window. Not thread-safe: the channel calls it under its lock.
struct CChannelStatistics {
    CChannelStatistics(int64_t perfFrequency, int64_t now);

    void AddToStatistics(float value);
    // Back to the reset state; the frequency window reopens at `now`.
    void ClearStatistics(int64_t now);
    // Closes the frequency window once it has lasted two whole seconds.
    void CloseFrequencyWindow(int64_t now);

    // Derived from the sums above when read rather than on every sample: a division or a
    // square root each, which the sample path would otherwise pay 46,080 times a second for a
    // panel read three times a second. 0 before the first sample.
    double PtpStability() const;  // %
    double StdDeviation() const;
    double RmsStability() const;  // %

    // 64 bits: a day at the link's full rate is four billion samples, more than 32 bits hold.
    int64_t m_nAvgCount = 0;
    double m_dMax = 0.0;
    double m_dMin = 0.0;
    double m_dAverage = 0.0;
    double m_dAveragePower = 0.0;  // mean x frequency: mean power for pulsed energy
    // The sum of the squared differences from the mean, kept as the mean moves (Welford's
    // running variance): a mean of squares less the square of the mean would lose the spread
    // of a steady reading in rounding, and show a spread where there is none.
    double m_dSquaredDeviations = 0.0;
    double m_dFrequency = 0.0;  // Hz
    int32_t m_nFreqSamples = 0;
    int64_t m_perfFrequency = 0;  // counter ticks per second
    int64_t m_freqWindowStart = 0;
};
