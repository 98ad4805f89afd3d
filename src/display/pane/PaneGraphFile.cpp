/*
 * Moves a pane's time graph between live data and an acquisition file by acting on the pane's
 * members directly. Only LoadChannelFile and ShowPath put the pane in the graph mode; the others
 * change the graph whatever mode the pane shows.
 */
#include "display/pane/PaneGraphFile.h"

#include "channel/ChannelSnapshots.h"
#include "display/pane/ZentrixView.h"

void CPaneGraphFile::LoadChannelFile(CZentrixView& pane)
{
    pane.m_nMode = CZentrixView::Graphic;
    // Without a recording the mode still changes, and no repaint is asked for here.
    if (!CChannelSnapshots::FileName(*pane.m_pChannel).empty()) {
        pane.GraphMode().Load(*pane.m_pChannel);
        pane.update();
    }
}

void CPaneGraphFile::ShowPath(CZentrixView& pane, const std::string& strPath)
{
    pane.m_nMode = CZentrixView::Graphic;
    pane.CoverPane();
    pane.GraphMode().LoadPath(strPath);
    pane.update();
}

void CPaneGraphFile::FollowChannel(CZentrixView& pane)
{
    if (pane.GraphMode().ShowsFile()) {
        pane.GraphMode().Load(*pane.m_pChannel);
    }
}

void CPaneGraphFile::ToggleFollow(CZentrixView& pane)
{
    pane.GraphMode().SetFollow(!pane.GraphMode().Follows());
}

void CPaneGraphFile::ShowLive(CZentrixView& pane)
{
    if (pane.GraphMode().ShowsFile()) {
        pane.GraphMode().ShowLive();
    }
}
