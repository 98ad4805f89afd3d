#pragma once

class CZentrixView;

// The pane's commands that change what its channel has measured: "Clear", "Clear All" and
// "Zero Offset".
class CPaneChannelCommands {
public:
    // Empties what the pane's mode shows of its channel; nothing for a channel not in use.
    static void Clear(CZentrixView& pane);
    // "Clear" in every pane of the view area, each by its own mode and channel.
    static void ClearAll(CZentrixView& pane);
    // Takes the latest power reading as the offset, or drops the offset; power readings only.
    static void ToggleZeroOffset(CZentrixView& pane);
};
