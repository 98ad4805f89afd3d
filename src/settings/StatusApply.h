#pragma once

#include <optional>
#include <span>

#include "common/Pause.h"
#include "link/UnitPort.h"
#include "settings/StatusChannelValues.h"
#include "settings/StatusRangeChecks.h"

// What "Apply" of the Status dialog does with the channels' values, without the dialog: the
// dialog applies both channels through it, a status file applied without the dialog too, and
// a remote client's change of one setting goes the same way, so all are checked alike and
// send the unit the same commands.
struct SStatusChange {
    CDetectorChannel& channel;
    const SStatusChannelValues& values;
    SStatusSelections selections;

    // What the range checks of "Apply" look at.
    CStatusRangeChecks::SChannelInput CheckInput() const;
};

class CStatusApply {
public:
    // The checks of "Apply" on both channels' values, in its order; the first failure.
    static std::optional<CStatusRangeChecks::SFailure> FirstFailure(const SStatusChange& change1,
                                                                    const SStatusChange& change2);
    // Each channel takes its values, then the unit is sent each one's settings, in the order
    // given. The checks are the caller's: they must have passed.
    static void Apply(std::span<const SStatusChange> changes, CUnitPort& port, CPause& pause);
};
