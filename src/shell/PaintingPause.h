#pragma once

#include "common/Pause.h"

// The pause of the user-interface thread: the unit needs its time, but the window keeps
// painting and its timers keep running. The wait cursor shows, and user input waits until the
// pause is over, as it would while the thread slept.
class CPaintingPause final : public CPause {
public:
    void Pause(int nMilliseconds) override;
};
