/*
 * Carries out the pane commands that change the channel's data: "Clear" through the pane's current
 * mode, "Clear All" over the sibling panes, and "Zero Offset" with a prompt saying the new state.
 */
#include "display/pane/PaneChannelCommands.h"

#include <QList>

#include "channel/DetectorChannel.h"
#include "common/Prompt.h"
#include "display/pane/ChannelKind.h"
#include "display/pane/PaneMode.h"
#include "display/pane/ZentrixView.h"

namespace {

constexpr const char* kZeroOffsetOnText = "Zero Offset On";
constexpr const char* kZeroOffsetOffText = "Zero Offset Off";
constexpr const char* kNotInEnergyModeText = "Not Available in energy mode";

// The panes are the views that share this one's parent, the view area.
QList<CZentrixView*> PanesOfTheViewArea(CZentrixView& pane)
{
    // A pane with no parent counts as the only pane.
    if (pane.parentWidget() == nullptr) {
        return {&pane};
    }
    // Direct children only, so views nested deeper are not cleared.
    return pane.parentWidget()->findChildren<CZentrixView*>(Qt::FindDirectChildrenOnly);
}

}  // namespace

void CPaneChannelCommands::Clear(CZentrixView& pane)
{
    // An inactive channel gets nothing, not even a repaint.
    if (!pane.m_pChannel->IsActive()) {
        return;
    }
    if (CPaneMode* pMode = pane.CurrentMode()) {
        pMode->Clear(*pane.m_pChannel, pane.Prompt());
    }
    pane.update();
}

void CPaneChannelCommands::ClearAll(CZentrixView& pane)
{
    const QList<CZentrixView*> panes = PanesOfTheViewArea(pane);
    for (CZentrixView* pPane : panes) {
        Clear(*pPane);
    }
    // Every pane is repainted here, including those whose channel was inactive and so skipped by
    // Clear.
    for (CZentrixView* pPane : panes) {
        pPane->update();
    }
}

void CPaneChannelCommands::ToggleZeroOffset(CZentrixView& pane)
{
    CDetectorChannel& channel = *pane.m_pChannel;
    if (!CChannelKind::IsPowerMode(channel)) {
        pane.Prompt().Warning(kNotInEnergyModeText);
        return;
    }
    // Only this thread changes the offset, so it is read without the channel's lock.
    const bool bWasOff = channel.m_fZeroOffset == 0.0f;
    // The state was read before the toggle, so the message names the state it is now in.
    channel.ToggleZeroOffset();
    pane.Prompt().Message(bWasOff ? kZeroOffsetOnText : kZeroOffsetOffText);
}
