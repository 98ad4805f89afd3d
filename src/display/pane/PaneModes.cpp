/*
 * Holds the fixed table that ties each display mode id to its menus, keys and factory. Menus, key
 * setup and each pane's mode set all read it through Rows, and Find looks up one row by id. The
 * table's order is the pane menu's order, and the main menu uses the places instead: Graphic, at
 * place 4, comes after both histograms there but third in the pane menu.
 */
#include "display/pane/PaneModes.h"

#include <algorithm>

#include "display/graph/GraphicMode.h"
#include "display/histogram/Histogram3DMode.h"
#include "display/histogram/HistogramMode.h"
#include "display/pane/ViewCommands.h"
#include "display/panels/RatioMode.h"
#include "display/panels/RealTimeMode.h"
#include "display/panels/StatisticsMode.h"
#include "resources/Resource.h"

using namespace DisplayMode;
using namespace Resource;
using namespace ViewCommands;

namespace {

// Factory for modes that are built from the context alone.
template <class TMode>
std::unique_ptr<CPaneMode> Make(SPaneModeContext& context)
{
    return std::make_unique<TMode>(context);
}

// The template argument yields two distinct factory functions for one class, because pfnMake is a
// plain function pointer and cannot carry the direction.
template <bool b1Over2>
std::unique_ptr<CPaneMode> MakeRatio(SPaneModeContext& context)
{
    return std::make_unique<CRatioMode>(context, b1Over2);
}

// Both ratio rows name this submenu and sit next to each other, so the menus make a single Ratio
// submenu for them.
constexpr const char* kRatioMenu = "Ratio";

// clang-format off
const SPaneModeRow kRows[] = {
    {RealTime, ID_REAL_TIME, "Real time", nullptr, 0, Qt::Key_1,
     ID_CHANNEL_1_REAL_TIME, ID_CHANNEL_2_REAL_TIME, Make<CRealTimeMode>},
    {Statistics, ID_STATISTICS, "Statistics", nullptr, 1, Qt::Key_2,
     ID_CHANNEL_1_STATISTICS, ID_CHANNEL_2_STATISTICS, Make<CStatisticsMode>},
    {Graphic, ID_GRAPHIC, "Graphic", nullptr, 4, Qt::Key_3,
     ID_CHANNEL_1_GRAPHIC, ID_CHANNEL_2_GRAPHIC, Make<CGraphicMode>},
    {Histogram, ID_HISTOGRAM, "Histogram", nullptr, 2, Qt::Key_4,
     ID_CHANNEL_1_HISTOGRAM, ID_CHANNEL_2_HISTOGRAM, Make<CHistogramMode>},
    {Histogram3D, ID_HISTOGRAM_3D, "Histogram 3D", nullptr, 3, Qt::Key_5,
     ID_CHANNEL_1_HISTOGRAM_3D, ID_CHANNEL_2_HISTOGRAM_3D, Make<CHistogram3DMode>},
    {Ratio1Over2, ID_RATIO_1_OVER_2, "Channel 1 / Channel 2", kRatioMenu, 5, Qt::Key_unknown,
     0, 0, MakeRatio<true>},
    {Ratio2Over1, ID_RATIO_2_OVER_1, "Channel 2 / Channel 1", kRatioMenu, 6, Qt::Key_unknown,
     0, 0, MakeRatio<false>},
};
// clang-format on

}  // namespace

std::span<const SPaneModeRow> CPaneModes::Rows()
{
    return kRows;
}

const SPaneModeRow* CPaneModes::Find(int nMode)
{
    // A linear search in which the first match wins; an unknown id, such as one from a damaged
    // layout, gives null.
    const auto* pRow =
        std::find_if(std::begin(kRows), std::end(kRows),
                     [nMode](const SPaneModeRow& row) { return row.nMode == nMode; });
    return pRow == std::end(kRows) ? nullptr : pRow;
}
