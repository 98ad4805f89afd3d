#pragma once

class CDetectorChannel;

// Which display modes a pane may switch to for the channel it shows. Only switching is
// checked: a pane keeps its mode when its channel changes or a layout file sets it.
class CModeRules {
public:
    // The text that refuses `nMode` for `channel`, or null when the pane may show it.
    static const char* Refusal(int nMode, const CDetectorChannel& channel);
    // "Zero Offset" works on power readings only.
    static const char* ZeroOffsetRefusal(const CDetectorChannel& channel);
};
