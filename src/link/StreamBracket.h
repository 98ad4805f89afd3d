#pragma once

#include <utility>
#include <vector>

#include "common/Pause.h"
#include "link/UnitPort.h"

// Stops the unit's streams of some channels for as long as it lives, for work the unit takes
// only while it is not streaming (a new range, new settings, letting it go). On the way out
// it starts again the streams it is told to (by default those it stopped), after the unit's
// settling time. Nothing is written to a port that is not open, or has been let go meanwhile.
class CStreamBracket {
public:
    // The unit's times, in milliseconds; 0: no pause.
    struct SPauses {
        int nAfterEachStopMs = 0;  // after each channel's stop
        int nAfterStopsMs = 0;     // once every stream is stopped
        int nBeforeRestartMs = 0;  // before the streams start again
    };

    // Stops the streams of the channels (1, 2) in the order given.
    CStreamBracket(CUnitPort& port, CPause& pause, std::vector<int> channels, SPauses pauses);
    ~CStreamBracket();
    // Stops them for good: the unit is being let go.
    static void Stop(CUnitPort& port, CPause& pause, std::vector<int> channels, SPauses pauses)
    {
        CStreamBracket(port, pause, std::move(channels), pauses).KeepStopped();
    }
    CStreamBracket(const CStreamBracket&) = delete;
    CStreamBracket& operator=(const CStreamBracket&) = delete;

    // The work decided which streams run after it: these start again, in this order.
    void RestartOnly(std::vector<int> channels) { m_restart = std::move(channels); }
    // The streams stay stopped, and nothing waits for them: the unit is being let go.
    void KeepStopped() { m_bRestart = false; }

private:
    void PauseFor(int nMilliseconds);

    CUnitPort& m_port;
    CPause& m_pause;
    const SPauses m_pauses;
    std::vector<int> m_restart;
    bool m_bRestart = true;
};
