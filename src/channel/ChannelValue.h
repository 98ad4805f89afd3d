#pragma once

#include "channel/DetectorChannel.h"

// A channel's present value (W or J) for code off the reader thread, read under the channel's
// lock so that it never sees a sample half applied.
class CChannelValue {
public:
    static float Of(const CDetectorChannel& channel);
};
