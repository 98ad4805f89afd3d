#pragma once

#include <string>

class CZentrixView;

// The acquisition file a pane's time graph shows instead of live data: a channel's recording
// ("Load File") or any file given by path.
class CPaneGraphFile {
public:
    // "Load File": the pane goes to the graph, which reads the channel's recording when it
    // has one.
    static void LoadChannelFile(CZentrixView& pane);
    // The graph of an acquisition file that is not a channel's recording.
    static void ShowPath(CZentrixView& pane, const std::string& strPath);
    // After a change of channel: a graph showing a file shows the new channel's file.
    static void FollowChannel(CZentrixView& pane);
    // The graph drops the file it shows and goes back to live data.
    static void ShowLive(CZentrixView& pane);
    // "Follow": the file the graph shows, now or later, is read for new lines as they come.
    static void ToggleFollow(CZentrixView& pane);
};
