#pragma once

#include "channel/DetectorChannel.h"
#include "common/Pause.h"
#include "link/UnitPort.h"

// One step of a channel's range on the unit. The unit takes a new range only while its
// streams are stopped, so the streams of both channels in use stop first and start again
// after the unit's settling time, whether or not a step was possible.
class CScaleStep {
public:
    static constexpr int kSettleMs = 100;

    CScaleStep(CUnitPort& port, CPause& pause, CDetectorChannel& channel1,
               CDetectorChannel& channel2)
        : m_port(port), m_pause(pause), m_channel1(channel1), m_channel2(channel2)
    {
    }

    // The channel is one of the two.
    void Up(CDetectorChannel& channel) { Step(channel, true); }
    void Down(CDetectorChannel& channel) { Step(channel, false); }

private:
    void Step(CDetectorChannel& channel, bool bUp);

    CUnitPort& m_port;
    CPause& m_pause;
    CDetectorChannel& m_channel1;
    CDetectorChannel& m_channel2;
};
