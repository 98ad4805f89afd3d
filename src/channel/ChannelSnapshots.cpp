/*
 * Copies what the panes draw out of a detector channel, and clears it again, each function holding
 * the channel's mutex for its whole body so a copy never mixes two samples. The reader thread
 * changes these fields sample by sample. Each function returns a value or fills a caller's buffer,
 * so panes paint without holding the lock. Statistics also writes the channel's acquisition clock
 * stamp when it is given a period clock.
 */
#include "channel/ChannelSnapshots.h"

#include <algorithm>
#include <mutex>

#include "channel/DetectorChannel.h"
#include "common/Clock.h"

CChannelSnapshots::SReading CChannelSnapshots::Reading(const CDetectorChannel& channel)
{
    const std::lock_guard lock(channel.Mutex());
    // m_bOutOfRange is an int; any nonzero value reads as true.
    return {channel.m_fValue, channel.m_nScale, channel.m_nWavelength, channel.m_bOutOfRange != 0,
            channel.m_fZeroOffset};
}

CChannelSnapshots::SStatistics CChannelSnapshots::Statistics(CDetectorChannel& channel,
                                                             const CClock* pPeriodClock)
{
    SStatistics statistics;
    const std::lock_guard lock(channel.Mutex());
    statistics.m_fCurrent = channel.m_fValue;
    statistics.m_fMaximum = static_cast<float>(channel.m_dMax);
    statistics.m_fMinimum = static_cast<float>(channel.m_dMin);
    statistics.m_fAverage = static_cast<float>(channel.m_dAverage);
    statistics.m_fPtpStability = static_cast<float>(channel.PtpStability());
    statistics.m_fRmsStability = static_cast<float>(channel.RmsStability());
    statistics.m_fStdDeviation = static_cast<float>(channel.StdDeviation());
    statistics.m_fAveragePower = static_cast<float>(channel.m_dAveragePower);
    statistics.m_fFrequency = static_cast<float>(channel.m_dFrequency);
    statistics.m_nPulses = channel.m_nPulseCount;
    if (pPeriodClock != nullptr) {
        // Writing m_acqNow is why Statistics takes a non-const channel. The seconds are the ticks
        // since m_periodStart divided by m_acqFrequency, truncated toward zero: 5,000,000 ticks at
        // 2,000,000 a second give 2.
        channel.m_acqNow = pPeriodClock->PerfCounter();
        statistics.m_nElapsedSeconds =
            static_cast<int32_t>(static_cast<float>(channel.m_acqNow - channel.m_periodStart) /
                                 static_cast<float>(channel.m_acqFrequency));
    }
    return statistics;
}

CChannelSnapshots::SHistogram CChannelSnapshots::Histogram(const CDetectorChannel& channel)
{
    const std::lock_guard lock(channel.Mutex());
    return {channel.m_histogram, channel.m_fBinWidth, channel.m_nRawSample};
}

void CChannelSnapshots::Histogram3D(const CDetectorChannel& channel, std::vector<float>& matrix)
{
    const std::lock_guard lock(channel.Mutex());
    // matrix takes the channel's size, and its storage is reused when it is already large enough.
    matrix.assign(channel.m_histogram3D.begin(), channel.m_histogram3D.end());
}

CChannelSnapshots::SSeries CChannelSnapshots::Series(const CDetectorChannel& channel)
{
    const std::lock_guard lock(channel.Mutex());
    return {channel.m_series.m_points, channel.m_series.m_fMaxY, channel.m_series.m_fMinY};
}

std::string CChannelSnapshots::FileName(const CDetectorChannel& channel)
{
    const std::lock_guard lock(channel.Mutex());
    return channel.m_strFileName;
}

float CChannelSnapshots::TimeWindow(const CDetectorChannel& channel)
{
    const std::lock_guard lock(channel.Mutex());
    return channel.m_series.m_fSpan;
}

void CChannelSnapshots::SetTimeWindow(CDetectorChannel& channel, float fSeconds)
{
    const std::lock_guard lock(channel.Mutex());
    channel.m_series.m_fSpan = fSeconds;
}

void CChannelSnapshots::ClearReading(CDetectorChannel& channel)
{
    const std::lock_guard lock(channel.Mutex());
    channel.m_fValue = 0.0f;
}

void CChannelSnapshots::ClearHistogram(CDetectorChannel& channel)
{
    const std::lock_guard lock(channel.Mutex());
    channel.m_histogram.fill(0);
}

void CChannelSnapshots::ClearHistogram3D(CDetectorChannel& channel)
{
    const std::lock_guard lock(channel.Mutex());
    // The 3D matrix keeps its size; only its entries become zero.
    std::fill(channel.m_histogram3D.begin(), channel.m_histogram3D.end(), 0.0f);
}
