#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "channel/EnergyHistograms.h"
#include "channel/GraphData.h"

class CClock;
class CDetectorChannel;

// What a pane draws of a channel, copied in one piece under the channel's lock so that a paint
// never mixes two samples, and what "Clear" empties, under the same lock. The reader thread
// changes these fields sample by sample; the panes paint from the copies without the lock.
class CChannelSnapshots {
public:
    // The latest sample as the real-time and ratio panels show it.
    struct SReading {
        float m_fValue = 0.0f;
        int32_t m_nScale = 0;
        int32_t m_nWavelength = 0;
        bool m_bOutOfRange = false;
        float m_fZeroOffset = 0.0f;
    };

    // The figures of the statistics panel.
    struct SStatistics {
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
    };

    struct SHistogram {
        std::array<int32_t, CEnergyHistograms::kBins> m_counts{};
        float m_fBinWidth = 0.0f;
        int32_t m_nRawSample = 0;  // the latest sample, 0 to 4095
    };

    // The live series of the time graph.
    struct SSeries {
        std::vector<CGraphData> m_points;
        float m_fMaxY = 0.0f;
        float m_fMinY = 0.0f;
    };

    static SReading Reading(const CDetectorChannel& channel);
    // With `pPeriodClock` (power mode) it also stamps the channel's acquisition clock with it
    // and counts the seconds into the sample period; without, those seconds are 0.
    static SStatistics Statistics(CDetectorChannel& channel, const CClock* pPeriodClock);
    static SHistogram Histogram(const CDetectorChannel& channel);
    // Into `matrix`, whose storage is reused from one paint to the next.
    static void Histogram3D(const CDetectorChannel& channel, std::vector<float>& matrix);
    static SSeries Series(const CDetectorChannel& channel);
    // The recording's file; empty when the channel has none.
    static std::string FileName(const CDetectorChannel& channel);
    // The live graph's time window, in seconds.
    static float TimeWindow(const CDetectorChannel& channel);
    static void SetTimeWindow(CDetectorChannel& channel, float fSeconds);

    static void ClearReading(CDetectorChannel& channel);
    static void ClearHistogram(CDetectorChannel& channel);
    static void ClearHistogram3D(CDetectorChannel& channel);
};
