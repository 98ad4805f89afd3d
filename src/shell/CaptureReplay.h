#pragma once

#include <cstdint>
#include <string>

#include "channel/DetectorChannel.h"
#include "channel/DeviceEvents.h"
#include "common/Clock.h"

// Feeds a file of captured stream bytes through both channels as if the unit had sent them,
// and logs each pair's effect on the two values, to check synchronous recording offline.
class CCaptureReplay {
public:
    CCaptureReplay(CDetectorChannel& channel1, CDetectorChannel& channel2,
                   CDeviceEventSink& eventSink, const CClock& clock)
        : m_channel1(channel1), m_channel2(channel2), m_eventSink(eventSink), m_clock(clock)
    {
    }

    // Replays the byte pairs of strCapturePath (an odd last byte is left over) and appends one
    // line per pair to strLogPath: seconds since dwOrigin, then each channel's value with 1 or
    // 0 for whether the pair went to it. An unreadable capture replays as an empty one.
    void Run(const std::string& strCapturePath, const std::string& strLogPath, uint32_t dwOrigin);

private:
    enum class ETarget { Channel1, Channel2, Neither };
    static ETarget Classify(uint8_t b1, uint8_t b2);
    void AppendLogLine(const std::string& strLogPath, double dSeconds, ETarget target) const;

    CDetectorChannel& m_channel1;
    CDetectorChannel& m_channel2;
    CDeviceEventSink& m_eventSink;
    const CClock& m_clock;
};
