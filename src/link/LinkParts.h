#pragma once

#include <array>

#include "channel/DetectorChannel.h"
#include "link/LinkState.h"
#include "link/UnitPort.h"

// What the link's sequences work on: the port to the unit, its two channels and what the
// window knows of the link.
struct SLinkParts {
    CUnitPort& port;
    CDetectorChannel& channel1;
    CDetectorChannel& channel2;
    CLinkState& state;

    // Channels 1 and 2, in that order.
    std::array<CDetectorChannel*, 2> Channels() const { return {&channel1, &channel2}; }
};
