#pragma once

class CClock;
class CPause;
class CPrompt;
class CUnitPort;

// What a pane works with besides the two channels; all of it outlives the pane.
struct SViewServices {
    CPrompt& prompt;      // refusals and notices
    CPause& pause;        // the unit's settling time after a scale step
    CUnitPort& port;      // scale steps and the stream commands around them
    const CClock& clock;  // the clock the channels' sample periods run on
};
