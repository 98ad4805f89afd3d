/*
 * Keeps a pyramid of value ranges over the points so that Range answers min and max for any run
 * cheaply. Build folds each level into blocks of kFanOut entries until one entry is left. Range
 * reads the ragged ends of a run entry by entry and climbs a level once both ends align with
 * blocks. Build must run again whenever the points change, since the levels are indexed by point
 * positions.
 */
#include "display/graph/GraphValueSummary.h"

#include <algorithm>

namespace {

using SRange = CGraphValueSummary::SRange;

void Widen(SRange& range, const SRange& other)
{
    range.fMin = std::min(range.fMin, other.fMin);
    range.fMax = std::max(range.fMax, other.fMax);
}

SRange Of(const CGraphData& point)
{
    return {point.m_fValue, point.m_fValue};
}

}  // namespace

void CGraphValueSummary::Build(const std::vector<CGraphData>& points)
{
    m_levels.clear();
    std::size_t nBelow = points.size();
    auto rangeBelow = [&](std::size_t n) {
        // Before any level exists, the entries below are the points themselves.
        return m_levels.empty() ? Of(points[n]) : m_levels.back()[n];
    };
    // Ends at a single entry, so the top level holds the whole range; one point or none builds no
    // level. Example: 100 points give levels of 13, 2 and 1 entries.
    while (nBelow > 1) {
        std::vector<SRange> level((nBelow + kFanOut - 1) / kFanOut);
        for (std::size_t n = 0; n < nBelow; ++n) {
            // A block's first entry sets its range and the rest widen it, so no empty start value
            // is needed.
            if (n % kFanOut == 0) {
                level[n / kFanOut] = rangeBelow(n);
            } else {
                Widen(level[n / kFanOut], rangeBelow(n));
            }
        }
        nBelow = level.size();
        m_levels.push_back(std::move(level));
    }
}

SRange CGraphValueSummary::Range(const std::vector<CGraphData>& points, std::size_t nFirst,
                                 std::size_t nLast) const
{
    // Starting from the first point is harmless: it lies in the run, so widening by it again
    // changes nothing.
    SRange range = Of(points[nFirst]);
    // Single entries at both ends of the run until they line up with the blocks of the next
    // level, then the same one level up.
    std::size_t nBegin = nFirst;
    std::size_t nEnd = nLast + 1;
    auto entry = [&](std::size_t nLevel, std::size_t n) {
        return nLevel == 0 ? Of(points[n]) : m_levels[nLevel - 1][n];
    };
    for (std::size_t nLevel = 0;; ++nLevel) {
        if (nEnd - nBegin <= 2 * kFanOut || nLevel == m_levels.size()) {
            for (std::size_t n = nBegin; n < nEnd; ++n) {
                Widen(range, entry(nLevel, n));
            }
            return range;
        }
        // Example with kFanOut 8: points 5 to 30 read 5, 6, 7 and 24 to 30 singly, then entries 1
        // and 2 of the first level, which cover points 8 to 23.
        for (; nBegin % kFanOut != 0; ++nBegin) {
            Widen(range, entry(nLevel, nBegin));
        }
        for (; nEnd % kFanOut != 0; --nEnd) {
            Widen(range, entry(nLevel, nEnd - 1));
        }
        nBegin /= kFanOut;
        nEnd /= kFanOut;
    }
}

SRange CGraphValueSummary::Whole(const std::vector<CGraphData>& points) const
{
    // No level means at most one point, and front() needs that one point to exist.
    return m_levels.empty() ? Of(points.front()) : m_levels.back().front();
}
