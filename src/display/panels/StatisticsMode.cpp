/*
 * Runs the statistics pane mode. Each paint draws the title, brings the snapshot up to date or
 * clears it, and draws its lines. A press toggles the pause kept in the shared mode context, and
 * the pause freezes both the snapshot and its colour. Clear resets the channel's own statistics
 * and counters, but only while no channel is acquiring.
 */
#include "display/panels/StatisticsMode.h"

#include "channel/DetectorChannel.h"
#include "common/Prompt.h"
#include "display/graph/TimeGraphMode.h"
#include "display/pane/ChannelKind.h"
#include "display/pane/PanelTitle.h"
#include "display/panels/ChannelReading.h"
#include "display/panels/StatisticsPanel.h"
#include "link/UnitPort.h"

namespace {

constexpr const char* kAcquisitionRunningText =
    "This operation is not available\r\nwhile the acquisition is running.";

}  // namespace

void CStatisticsMode::Paint(QPainter& painter, CDetectorChannel& channel)
{
    const bool bPaused = m_context.bPaused;
    CPanelTitle::Draw(painter, CPanelTitle::ChannelTitle(channel), bPaused);
    const bool bPowerMode = CChannelKind::IsPowerMode(channel);
    // An idle channel is cleared even while paused. An active channel follows only when not
    // paused, so a pause holds its last figures.
    if (!channel.IsActive()) {
        m_statistics.ClearForIdleChannel();
    } else if (!bPaused) {
        m_statistics.Follow(channel, bPowerMode, m_context.services.clock);
    }
    // Only the reading's out-of-range flag is used here; it decides whether checked lines print
    // "Out".
    const SChannelReading reading =
        SChannelReading::Take(channel, m_context.services.port.IsOpen());
    // The mode picks the line set (seven lines plus Time in power mode) and also the first line's
    // height.
    CStatisticsPanel::Draw(painter, m_context.layout,
                           bPowerMode ? CStatisticsPanel::PowerLines(m_statistics)
                                      : CStatisticsPanel::EnergyLines(m_statistics),
                           bPowerMode, bPaused, reading.m_bOutOfRange, m_context.strUnit);
}

void CStatisticsMode::OnPress(QPoint, CDetectorChannel&)
{
    // The same press pauses and resumes; OnDoubleClick adds no second toggle.
    m_context.bPaused = !m_context.bPaused;
}

// The pause freezes the time graph too, whose cursor then follows the pointer here as well.
void CStatisticsMode::OnMove(QPoint point)
{
    if (m_context.bPaused) {
        m_context.graph.FollowPointer(point);
    }
}

void CStatisticsMode::Clear(CDetectorChannel& channel, CPrompt& prompt)
{
    // Neither reset runs while any channel is acquiring; the user gets the warning instead.
    if (CChannelKind::IsAnyAcquiring()) {
        prompt.Warning(kAcquisitionRunningText);
        return;
    }
    channel.ResetStatistics();
    channel.ResetAcquisitionCounters();
}
