#pragma once

#include "common/Pause.h"

// The pause of a run without a window: the unit gets its time while the event loop goes on
// (stop signals, timers, a service's sockets), as the window's pause keeps it painting.
class CEventLoopPause final : public CPause {
public:
    void Pause(int nMilliseconds) override;
};
