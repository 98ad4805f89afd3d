#pragma once

#include <cstdint>

namespace DisplayMode {

// What a pane shows. The numbers are stored in layout files: keep them.
enum EDisplayMode : int32_t {
    RealTime = 0,
    Statistics = 1,
    Graphic = 2,
    Histogram = 3,
    Histogram3D = 4,
    Ratio1Over2 = 5,
    Ratio2Over1 = 6,
};

}  // namespace DisplayMode
