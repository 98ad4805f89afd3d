/*
 * Picks from the pane's display mode what of the channel to empty and empties it, under the
 * channel's lock where a channel field is written directly.
 */
#include "display/pane/ModeClear.h"

#include <algorithm>
#include <mutex>

#include "channel/DetectorChannel.h"
#include "common/Prompt.h"
#include "display/pane/ChannelKind.h"
#include "display/pane/DisplayMode.h"

namespace {

constexpr const char* kAcquisitionRunningText =
    "This operation is not available\r\nwhile the acquisition is running.";

// Asks about both channels, so a recording on the other channel also keeps these statistics; the
// acquisition counters are reset together with them.
void ClearStatistics(CDetectorChannel& channel, CPrompt& prompt)
{
    if (CChannelKind::IsAnyAcquiring()) {
        prompt.Message(kAcquisitionRunningText);
        return;
    }
    channel.ResetStatistics();
    channel.ResetAcquisitionCounters();
}

}  // namespace

void CModeClear::Clear(int nMode, CDetectorChannel& channel, CPrompt& prompt)
{
    switch (nMode) {
        case DisplayMode::RealTime: {
            const std::lock_guard lock(channel.Mutex());
            channel.m_fValue = 0.0f;
            break;
        }
        case DisplayMode::Statistics:
            ClearStatistics(channel, prompt);
            break;
        case DisplayMode::Graphic:
            channel.ClearGraph();
            break;
        case DisplayMode::Histogram: {
            const std::lock_guard lock(channel.Mutex());
            channel.m_histogram.fill(0);
            break;
        }
        case DisplayMode::Histogram3D: {
            const std::lock_guard lock(channel.Mutex());
            // Filled in place, so the 3D histogram keeps its size.
            std::fill(channel.m_histogram3D.begin(), channel.m_histogram3D.end(), 0.0f);
            break;
        }
        default:
            break;  // the ratio shows nothing of its own to clear
    }
}
