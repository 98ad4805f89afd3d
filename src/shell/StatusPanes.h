#pragma once

#include <cstdint>

class CAcquisitionCommands;
class CFrameStatusBar;
struct CLinkState;
class CSerialUnitPort;
class CTriggerPanes;
class CUnitSearch;

// What the four panes of the status bar say: connected and for how long, or looking for the
// unit, or disconnected; the two trigger panes; whether a recording runs.
class CStatusPanes {
public:
    struct SSources {
        const CSerialUnitPort& port;
        const CUnitSearch& unitSearch;
        const CTriggerPanes& triggerPanes;
        const CAcquisitionCommands& acquisition;
        const CLinkState& state;
    };

    CStatusPanes(CFrameStatusBar& statusBar, const SSources& sources)
        : m_statusBar(statusBar), m_sources(sources)
    {
    }

    // The connection's time as the connection pane shows it from now on.
    void CountConnectedTime(uint32_t dwNow);
    void Update() const;

private:
    CFrameStatusBar& m_statusBar;
    SSources m_sources;
    uint32_t m_nElapsedSeconds = 0;
};
