#include "display/panels/StatisticsSnapshot.h"

#include <mutex>

#include "channel/DetectorChannel.h"
#include "common/Clock.h"

void SStatisticsSnapshot::Follow(CDetectorChannel& channel, bool bPowerMode, const CClock& clock)
{
    const std::lock_guard lock(channel.Mutex());
    m_fCurrent = channel.m_fValue;
    m_fMaximum = static_cast<float>(channel.m_dMax);
    m_fMinimum = static_cast<float>(channel.m_dMin);
    m_fAverage = static_cast<float>(channel.m_dAverage);
    m_fPtpStability = static_cast<float>(channel.m_dPtpStability);
    m_fRmsStability = static_cast<float>(channel.m_dRmsStability);
    m_fStdDeviation = static_cast<float>(channel.m_dStdDev);
    m_fAveragePower = static_cast<float>(channel.m_dAveragePower);
    m_fFrequency = static_cast<float>(channel.m_dFrequency);
    m_nPulses = channel.m_nPulseCount;
    if (!bPowerMode) {
        return;
    }
    channel.m_acqNow = clock.PerfCounter();
    m_nElapsedSeconds =
        static_cast<int32_t>(static_cast<float>(channel.m_acqNow - channel.m_periodStart) /
                             static_cast<float>(channel.m_acqFrequency));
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
