#pragma once

#include "display/pane/ViewLayout.h"

class CDetectorChannel;
class CPause;
class CUnitPort;
class QPoint;

// The scale arrows of the real-time panel: one step of the shown channel's range. The unit
// takes a new range only while its streams are stopped, so both streams in use stop first
// and start again after the unit's settling time, whether or not a step was possible.
class CScaleStepper {
public:
    static constexpr int kSettleMs = 100;

    CScaleStepper(CUnitPort& port, CPause& pause) : m_port(port), m_pause(pause) {}

    void StepUp(CDetectorChannel& channel) { Step(channel, true); }
    void StepDown(CDetectorChannel& channel) { Step(channel, false); }
    // A click of the real-time panel: a step for each arrow square under the point, none while
    // an acquisition runs or for a channel not in use.
    void OnArrowClick(const CViewLayout::SArrowSquares& arrows, const QPoint& point,
                      CDetectorChannel& channel);

private:
    void Step(CDetectorChannel& channel, bool bUp);
    void SendToChannelsInUse(bool bStart);

    CUnitPort& m_port;
    CPause& m_pause;
};
