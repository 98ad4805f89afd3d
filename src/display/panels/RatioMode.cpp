/*
 * Ratio mode is refused unless the two channels allow a ratio, and it paints the title for its
 * direction above the ratio text.
 */
#include "display/panels/RatioMode.h"

#include "channel/DetectorChannel.h"
#include "display/pane/ChannelKind.h"
#include "display/pane/PanelTitle.h"
#include "display/panels/RatioPanel.h"
#include "link/UnitPort.h"

namespace {

constexpr const char* kNoRatioText = "The ratio mode is not available\r\nwith this configuration";

}  // namespace

const char* CRatioMode::Refusal(const CDetectorChannel&) const
{
    // Both global channels are checked rather than the pane's own, since a ratio needs both.
    return CChannelKind::CanShowRatio(theChannel1, theChannel2) ? nullptr : kNoRatioText;
}

void CRatioMode::Paint(QPainter& painter, CDetectorChannel&)
{
    CPanelTitle::Draw(painter, m_b1Over2 ? CRatioPanel::kTitle1Over2 : CRatioPanel::kTitle2Over1,
                      false);
    CRatioPanel::Draw(painter, m_context.layout,
                      CRatioPanel::ChannelsRatioText(m_b1Over2, m_context.services.port.IsOpen()));
}
