#pragma once

#include "common/Pause.h"

// The unit's settling pauses, taken at once: window tests answer for the unit themselves.
class CNoPause final : public CPause {
public:
    void Pause(int) override {}
};
