#pragma once

#include "common/Pause.h"

// The pause the session's parts give the unit. Once the session has ended and the unit has been
// let go, nothing waits for it any more: a sequence the end interrupted unwinds at once
// instead of sitting out the rest of its pauses.
class CSessionPause final : public CPause {
public:
    explicit CSessionPause(CPause& pause) : m_pause(pause) {}

    void EndSession() { m_bSessionEnded = true; }

    void Pause(int nMilliseconds) override
    {
        if (!m_bSessionEnded) {
            ++m_nPausing;
            m_pause.Pause(nMilliseconds);
            --m_nPausing;
        }
    }

    // A sequence waits out one of the unit's pauses; the event loop runs meanwhile, so
    // whatever it runs then (a remote client's command) knows the unit is in the middle of
    // an exchange.
    bool IsPausing() const { return m_nPausing > 0; }

private:
    CPause& m_pause;
    bool m_bSessionEnded = false;
    int m_nPausing = 0;
};
