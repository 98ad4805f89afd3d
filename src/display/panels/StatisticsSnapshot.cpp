/*
 * Keeps the statistics panel's figures. Follow overwrites the base statistics from the channel.
 * ClearForIdleChannel zeroes everything except the current value, the average power and the
 * elapsed seconds.
 */
#include "display/panels/StatisticsSnapshot.h"

#include <cstdint>

void SStatisticsSnapshot::Follow(CDetectorChannel& channel, bool bPowerMode, const CClock& clock)
{
    // Saved first because the assignment overwrites it; energy mode puts it back.
    const int32_t nElapsedSeconds = m_nElapsedSeconds;
    static_cast<CChannelSnapshots::SStatistics&>(*this) =
        CChannelSnapshots::Statistics(channel, bPowerMode ? &clock : nullptr);
    if (!bPowerMode) {
        m_nElapsedSeconds = nElapsedSeconds;
    }
}

void SStatisticsSnapshot::ClearForIdleChannel()
{
    m_fMaximum = 0.0f;
    m_fMinimum = 0.0f;
    m_fAverage = 0.0f;
    m_fPtpStability = 0.0f;
    m_fRmsStability = 0.0f;
    m_fStdDeviation = 0.0f;
    m_fFrequency = 0.0f;
    m_nPulses = 0;
}
