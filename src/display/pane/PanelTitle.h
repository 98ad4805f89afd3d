#pragma once

#include <string>

class CDetectorChannel;
class QPainter;

// The title line at the top left of every 2D panel.
class CPanelTitle {
public:
    // "Channel 1 : <detector name>".
    static std::string ChannelTitle(int nChannel, const std::string& strDetectorName);
    // The same for the channel's present head.
    static std::string ChannelTitle(const CDetectorChannel& channel);
    // Draws the title in the painter's font and colour; a paused statistics panel adds its
    // "(Pause)" marker after it.
    static void Draw(QPainter& painter, const std::string& strTitle, bool bPauseMarker);
};
