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
            m_pause.Pause(nMilliseconds);
        }
    }

private:
    CPause& m_pause;
    bool m_bSessionEnded = false;
};
