#pragma once

class CDetectorChannel;
class CPrompt;

// "Clear": empties what a pane shows of its channel in its display mode: the reading, the
// statistics, the time graph or a histogram. The statistics stay while a recording runs,
// since its file's periods count with them; the user is told so.
class CModeClear {
public:
    static void Clear(int nMode, CDetectorChannel& channel, CPrompt& prompt);
};
