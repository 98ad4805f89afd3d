/*
 * Builds the channel title and draws it at a fixed (10, 10), with an optional pause marker on the
 * same line.
 */
#include "display/pane/PanelTitle.h"

#include <QPainter>

#include "channel/DetectorChannel.h"
#include "display/pane/PanelText.h"

namespace {

constexpr int kTitleX = 10;
constexpr int kTitleY = 10;
constexpr int kMarkerGap = 15;
constexpr const char* kPauseMarker = "(Pause)";

}  // namespace

std::string CPanelTitle::ChannelTitle(int nChannel, const std::string& strDetectorName)
{
    return "Channel " + std::to_string(nChannel) + " : " + strDetectorName;
}

std::string CPanelTitle::ChannelTitle(const CDetectorChannel& channel)
{
    std::string strName;
    channel.GetDetectorName(strName);
    return ChannelTitle(channel.m_nChannel, strName);
}

void CPanelTitle::Draw(QPainter& painter, const std::string& strTitle, bool bPauseMarker)
{
    const QString title = CPanelText::ToText(strTitle);
    CPanelText::DrawAt(painter, {kTitleX, kTitleY}, title);
    if (bPauseMarker) {
        // The marker starts at the title's width plus 15 from the left edge, not from kTitleX, so
        // it sits 5 pixels after the title's end: a title 200 wide ends at 210 and puts the marker
        // at x 215.
        const int nTitleWidth = CPanelText::Extent(painter, title).width();
        CPanelText::DrawAt(painter, {nTitleWidth + kMarkerGap, kTitleY}, kPauseMarker);
    }
}
