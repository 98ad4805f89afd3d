#pragma once

#include "channel/ChannelSnapshots.h"

class CClock;
class CDetectorChannel;

// The figures of the statistics panel. They follow the channel on every paint unless the
// user paused the panel, which freezes them where they are.
struct SStatisticsSnapshot : CChannelSnapshots::SStatistics {
    // Copies the channel's statistics in one piece. In power mode it also stamps the channel's
    // acquisition clock with `clock` and counts the elapsed seconds; in energy mode those keep
    // their last count.
    void Follow(CDetectorChannel& channel, bool bPowerMode, const CClock& clock);
    // A channel not in use has no statistics; its last reading and average power stay.
    void ClearForIdleChannel();
};
