#pragma once

class CDetectorChannel;
class CZentrixView;

// Switches what a pane shows: its channel, its display mode, or both at once. Only a switch of
// mode is checked against the channel; a pane keeps its mode when its channel changes. A
// refused switch leaves everything as it was and tells the user why.
class CPaneSwitch {
public:
    // "Channel 1", "Channel 2": a graph showing a file shows the file of the channel chosen now.
    static void ToChannel(CZentrixView& pane, CDetectorChannel& channel);
    // "Real time", "Statistics", "Graphic", "Histogram", "Histogram 3D" and the two ratios.
    static void ToMode(CZentrixView& pane, int nMode);
    // Channel and mode at once; nothing at all for a channel not in use. A file shown in the
    // graph goes: it was read for the channel shown until now, and the graph goes back to live
    // data, as "Graphic" does.
    static void ToChannelAndMode(CZentrixView& pane, CDetectorChannel& channel, int nMode);

private:
    // The refusal of the mode for the channel, told to the user; false when the switch may go on.
    static bool Refuses(CZentrixView& pane, int nMode, const CDetectorChannel& channel);
    static void SetChannel(CZentrixView& pane, CDetectorChannel& channel);
};
