/*
 * Changes a pane's channel, its mode or both by writing its members, then covers and repaints it.
 * Only a change of mode goes through Refuses, which warns and stops the switch.
 */
#include "display/pane/PaneSwitch.h"

#include "channel/DetectorChannel.h"
#include "common/Prompt.h"
#include "display/pane/PaneGraphFile.h"
#include "display/pane/PaneMode.h"
#include "display/pane/ZentrixView.h"

void CPaneSwitch::ToChannel(CZentrixView& pane, CDetectorChannel& channel)
{
    SetChannel(pane, channel);
    CPaneGraphFile::FollowChannel(pane);
    pane.update();
}

void CPaneSwitch::ToMode(CZentrixView& pane, int nMode)
{
    if (Refuses(pane, nMode, *pane.m_pChannel)) {
        return;
    }
    pane.m_nMode = nMode;
    pane.CoverPane();
    CPaneMode* pMode = pane.CurrentMode();
    if (pMode != nullptr) {
        pMode->OnChosen();
    }
    if (pMode == nullptr || pMode->ShowsAtOnce()) {
        pane.update();
    }
}

void CPaneSwitch::ToChannelAndMode(CZentrixView& pane, CDetectorChannel& channel, int nMode)
{
    // An inactive channel returns silently, with no warning.
    if (!channel.IsActive() || Refuses(pane, nMode, channel)) {
        return;
    }
    CPaneGraphFile::ShowLive(pane);
    SetChannel(pane, channel);
    pane.m_nMode = nMode;
    pane.CoverPane();
    pane.update();
}

bool CPaneSwitch::Refuses(CZentrixView& pane, int nMode, const CDetectorChannel& channel)
{
    const CPaneMode* pMode = pane.Modes().Find(nMode);
    // An unknown mode id is never refused, so ToMode stores it and the pane draws as an empty
    // pane.
    const char* pszRefusal = pMode != nullptr ? pMode->Refusal(channel) : nullptr;
    if (pszRefusal != nullptr) {
        pane.Prompt().Warning(pszRefusal);
    }
    return pszRefusal != nullptr;
}

void CPaneSwitch::SetChannel(CZentrixView& pane, CDetectorChannel& channel)
{
    // Only a real change of channel drops the graph's points, yet the unit is taken again either
    // way.
    if (&channel != pane.m_pChannel) {
        pane.GraphMode().Graph().ForgetChannelPoints();
    }
    pane.m_pChannel = &channel;
    pane.RefreshUnit();
}
