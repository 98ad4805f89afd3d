#pragma once

#include <cstdint>

#include "shell/ConnectionView.h"

class CFrameStatusBar;
class CMqttControl;
class CRemoteControl;
class CTriggerPanes;

// What the four panes of the status bar say: connected and for how long, or looking for the
// unit, or disconnected; the two trigger panes; whether a recording runs; how publishing to
// an MQTT broker goes; where the remote interface listens.
class CStatusPanes {
public:
    CStatusPanes(CFrameStatusBar& statusBar, const SConnectionView& connection,
                 const CTriggerPanes& triggerPanes, const CMqttControl& mqtt,
                 const CRemoteControl& remote)
        : m_statusBar(statusBar),
          m_connection(connection),
          m_triggerPanes(triggerPanes),
          m_mqtt(mqtt),
          m_remote(remote)
    {
    }

    // The connection's time as the connection pane shows it from now on.
    void CountConnectedTime(uint32_t dwNow);
    void Update() const;

private:
    CFrameStatusBar& m_statusBar;
    SConnectionView m_connection;
    const CTriggerPanes& m_triggerPanes;
    const CMqttControl& m_mqtt;
    const CRemoteControl& m_remote;
    uint32_t m_nElapsedSeconds = 0;
};
