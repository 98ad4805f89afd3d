#pragma once

#include <string>

#include "channel/DetectorChannel.h"

// Brings a channel's unit settings within what its head offers before they are sent to a unit
// whose own settings could not be read. The unit takes no setting its head does not have, so
// a range or a wavelength from elsewhere (the program's start-up values, another head's) would
// leave the program converting with a setting the unit is not using.
class CHeadSettingsFit {
public:
    static void Apply(CDetectorChannel& channel);
    // The range the channel's settings were fitted to, as the user reads it ("3.00 mJ").
    static std::string RangeText(const CDetectorChannel& channel);

private:
    static int FittedScale(const CDetectorChannel& channel);
    // The lowest row of the head whose full scale holds the value (its highest for a value above
    // them all), or -1 without a value.
    static int RowHolding(float fValue, int nLowest, int nHighest);
    static int FittedWavelength(const CDetectorChannel& channel);
};
