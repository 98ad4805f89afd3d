#pragma once

#include <array>
#include <optional>

#include "settings/StatusChannelValues.h"
#include "settings/StatusRangeChecks.h"

class CPause;
class CUnitPort;

// "Apply" of the Status dialog, which a status file applied without the dialog takes too: the
// checks of both channels' values, then the values copied into the channels and the unit's
// part sent to the unit.
class CStatusApply {
public:
    // One channel's values and the selections of its lists.
    struct SSide {
        CDetectorChannel& channel;
        const SStatusChannelValues& values;
        SStatusSelections selections;
    };
    using SSides = std::array<SSide, 2>;

    static std::optional<CStatusRangeChecks::SFailure> FirstFailure(const SSides& sides);
    // Only once the checks have passed.
    static void CopyAndSend(const SSides& sides, CUnitPort& port, CPause& pause);
};
