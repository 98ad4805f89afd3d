#pragma once

#include <cstddef>
#include <vector>

#include "channel/GraphData.h"

// The smallest and largest value of any run of consecutive points, at a cost that does not grow
// with the length of the run: each level keeps the range of every block of kFanOut entries of
// the level below, so a query reads at most 2 x kFanOut entries per level. For a million points
// the levels add about a seventh of the points' own memory.
class CGraphValueSummary {
public:
    static constexpr std::size_t kFanOut = 8;

    struct SRange {
        float fMin;
        float fMax;
    };

    void Build(const std::vector<CGraphData>& points);
    // The values of points nFirst to nLast, both included (nFirst <= nLast < the point count).
    SRange Range(const std::vector<CGraphData>& points, std::size_t nFirst,
                 std::size_t nLast) const;
    // All the points; only for a summary built over at least one point.
    SRange Whole(const std::vector<CGraphData>& points) const;

private:
    std::vector<std::vector<SRange>> m_levels;  // level k covers blocks of kFanOut^(k+1) points
};
