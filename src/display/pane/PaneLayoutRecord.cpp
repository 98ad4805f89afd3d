/*
 * Stores and restores a pane's mode and channel number as two 32-bit integers, in that order.
 */
#include "display/pane/PaneLayoutRecord.h"

#include <cstdint>

#include "archive/Archive.h"
#include "channel/DetectorChannel.h"
#include "display/pane/PaneSwitch.h"
#include "display/pane/ZentrixView.h"

void CPaneLayoutRecord::Serialize(CZentrixView& pane, CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteInt32(pane.m_nMode);
        ar.WriteInt32(pane.m_pChannel->m_nChannel);
        return;
    }
    pane.m_nMode = ar.ReadInt32();
    const int32_t nChannel = ar.ReadInt32();
    // Going through CPaneSwitch rather than assigning also takes the unit again and lets a graph
    // showing a file follow the new channel.
    if (nChannel == 1 && pane.m_pChannel != &theChannel1) {
        CPaneSwitch::ToChannel(pane, theChannel1);
    } else if (nChannel == 2 && pane.m_pChannel != &theChannel2) {
        CPaneSwitch::ToChannel(pane, theChannel2);
    }
}
