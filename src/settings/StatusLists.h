#pragma once

#include <array>

#include "settings/StatusChannelValues.h"

// The fixed lists of a channel in the Status dialog, in the order of the channel's unit
// values, and which of a status file's selections they can show.
namespace StatusLists {

inline constexpr std::array kSampleRateUnits{"% of pulses", "pts/Second", "pts/Minute", "pts/Hour",
                                             "pts/Day"};
inline constexpr std::array kSamplePeriodUnits{"Pulses", "Seconds", "Minutes",
                                               "Hours",  "Days",    "Weeks"};
inline constexpr std::array kTotalDurationUnits{"Periods", "Seconds", "Minutes",   "Hours",
                                                "Days",    "Weeks",   "Continuous"};
inline constexpr std::array kTimeStamps{"No", "Yes"};

// What the lists select for these selections: a position a list lacks, or a scale the
// channel's head lacks (every scale without a supported head), selects nothing, which leaves
// the channel's value as it is.
SStatusSelections Offered(const CDetectorChannel& channel, const SStatusSelections& selections);

}  // namespace StatusLists
