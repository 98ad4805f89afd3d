#pragma once

#include "display/pane/ViewLayout.h"

class CDetectorChannel;
class CPause;
class CUnitPort;
class QPoint;

// The scale arrows of the real-time panel: one step of the shown channel's range, which the
// link makes on the unit.
class CScaleStepper {
public:
    CScaleStepper(CUnitPort& port, CPause& pause) : m_port(port), m_pause(pause) {}

    void StepUp(CDetectorChannel& channel) { Step(channel, true); }
    void StepDown(CDetectorChannel& channel) { Step(channel, false); }
    // A click of the real-time panel: a step for each arrow square under the point, none while
    // an acquisition runs or for a channel not in use.
    void OnArrowClick(const CViewLayout::SArrowSquares& arrows, const QPoint& point,
                      CDetectorChannel& channel);

private:
    void Step(CDetectorChannel& channel, bool bUp);

    CUnitPort& m_port;
    CPause& m_pause;
};
