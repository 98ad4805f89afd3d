#pragma once

#include "channel/DetectorChannel.h"

// Brings a channel's unit settings within what its head offers before they are sent to a unit
// whose own settings could not be read. The unit takes no setting its head does not have, so
// a range or a wavelength from elsewhere (the program's start-up values, another head's) would
// leave the program converting with a setting the unit is not using.
class CHeadSettingsFit {
public:
    static void Apply(CDetectorChannel& channel);

private:
    static int FittedScale(const CDetectorChannel& channel);
    static int FittedWavelength(const CDetectorChannel& channel);
};
