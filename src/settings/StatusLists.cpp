/*
 * Checks a status file's selections against what the fixed lists and the channel's head can show,
 * turning every position that cannot be shown into -1.
 */
#include "settings/StatusLists.h"

#include <cstddef>

namespace {

template <std::size_t N>
int32_t Position(int32_t nPosition, const std::array<const char*, N>& list)
{
    // Example: position 5 in the five-entry sample-rate list gives -1, and so does any negative
    // position.
    return nPosition >= 0 && nPosition < static_cast<int32_t>(list.size()) ? nPosition : -1;
}

int32_t ScaleRow(const CDetectorChannel& channel, int32_t nRow)
{
    // Without a supported head no scale is offered, and the channel's scale bounds are not read.
    if (!HeadType::IsSupported(channel.DetectorType())) {
        return -1;
    }
    int nFirst = -1;
    int nLast = -1;
    channel.GetMinScale(nFirst);
    channel.GetMaxScale(nLast);
    // Both bounds are inclusive. If the getters leave -1 in place, only row -1 can pass, and that
    // already means none.
    return nRow >= nFirst && nRow <= nLast ? nRow : -1;
}

}  // namespace

SStatusSelections StatusLists::Offered(const CDetectorChannel& channel,
                                       const SStatusSelections& selections)
{
    return {ScaleRow(channel, selections.nScaleRow),
            Position(selections.nSampleRateUnit, kSampleRateUnits),
            Position(selections.nSamplePeriodUnit, kSamplePeriodUnits),
            Position(selections.nTotalDurationUnit, kTotalDurationUnits),
            Position(selections.nTimeStamp, kTimeStamps)};
}
