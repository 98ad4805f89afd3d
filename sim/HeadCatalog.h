#pragma once

#include <vector>

#include "sim/DetectorHead.h"

namespace kelvra {

// One plausible head of every type the program supports, as a lab would plug them in.
class CHeadCatalog {
public:
    static bool IsSupportedType(int type);
    // The head of that type; type 0 (or any unsupported type) is an empty input.
    static CDetectorHead Head(int type);
    // The wavelengths (nm) the program knows for thermal and 1003/1004 heads, which store
    // only a correction factor per entry.
    static const std::vector<int>& BuiltInWavelengths();

private:
    static CDetectorHead ThermalBroadband();
    static CDetectorHead ThermalHighPower();
    static CDetectorHead Pyroelectric();
    static CDetectorHead PyroelectricDiffuser();
    static CDetectorHead PyroelectricSmart();
    static CDetectorHead PhotodiodeSmart();
};

}  // namespace kelvra
