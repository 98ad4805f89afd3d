#pragma once

#include <cstdint>

#include "shell/ConnectionView.h"

class CFrameStatusBar;
class CTriggerPanes;

// What the four panes of the status bar say: connected and for how long, or looking for the
// unit, or disconnected; the two trigger panes; whether a recording runs.
class CStatusPanes {
public:
    CStatusPanes(CFrameStatusBar& statusBar, const SConnectionView& connection,
                 const CTriggerPanes& triggerPanes)
        : m_statusBar(statusBar), m_connection(connection), m_triggerPanes(triggerPanes)
    {
    }

    // The connection's time as the connection pane shows it from now on.
    void CountConnectedTime(uint32_t dwNow);
    void Update() const;

private:
    CFrameStatusBar& m_statusBar;
    SConnectionView m_connection;
    const CTriggerPanes& m_triggerPanes;
    uint32_t m_nElapsedSeconds = 0;
};
