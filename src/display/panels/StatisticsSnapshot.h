#pragma once

#include <cstdint>

class CClock;
class CDetectorChannel;

// The figures of the statistics panel. They follow the channel on every paint unless the
// user paused the panel, which freezes them where they are.
struct SStatisticsSnapshot {
    float m_fCurrent = 0.0f;
    float m_fMaximum = 0.0f;
    float m_fMinimum = 0.0f;
    float m_fAverage = 0.0f;
    float m_fPtpStability = 0.0f;  // %
    float m_fRmsStability = 0.0f;  // %
    float m_fStdDeviation = 0.0f;
    float m_fAveragePower = 0.0f;
    float m_fFrequency = 0.0f;  // Hz
    int64_t m_nPulses = 0;
    int32_t m_nElapsedSeconds = 0;  // power mode: seconds into the current sample period

    // Copies the channel's statistics in one piece under its lock. In power mode it also
    // stamps the channel's acquisition clock with `clock` and counts the elapsed seconds.
    void Follow(CDetectorChannel& channel, bool bPowerMode, const CClock& clock);
    // A channel not in use has no statistics; its last reading and average power stay.
    void ClearForIdleChannel();
};
