/*
 * Fills the status bar's panes from the connection, trigger, MQTT and remote objects.
 * CountConnectedTime caches whole seconds since connecting, so the const Update can show them.
 */
#include "shell/StatusPanes.h"

#include <QString>

#include "link/LinkState.h"
#include "link/SerialUnitPort.h"
#include "link/UnitSearch.h"
#include "resources/Resource.h"
#include "session/AcquisitionCommands.h"
#include "shell/FrameStatusBar.h"
#include "shell/MqttControl.h"
#include "shell/RemoteControl.h"
#include "shell/TriggerPanes.h"

using namespace Resource;

namespace {

constexpr uint32_t kMsPerSecond = 1000;

}  // namespace

void CStatusPanes::CountConnectedTime(uint32_t dwNow)
{
    // Unsigned subtraction stays right across a wrap of the millisecond counter; integer division
    // truncates, so 2500 ms after connecting shows 2.
    m_nElapsedSeconds = (dwNow - m_connection.state.m_dwConnectTime) / kMsPerSecond;
}

void CStatusPanes::Update() const
{
    QString strConnection = kDisconnectedText;
    // Searching takes precedence over an open port. Only when neither holds does the pane say
    // disconnected.
    if (m_connection.unitSearch.IsSearching()) {
        strConnection = kSearchingText;
    } else if (m_connection.port.IsOpen()) {
        strConnection = CFrameStatusBar::ConnectedText(m_nElapsedSeconds);
    }
    m_statusBar.SetPaneText(CFrameStatusBar::Connection, strConnection);
    m_statusBar.SetPaneText(CFrameStatusBar::Trigger1,
                            QString::fromStdString(m_triggerPanes.Pane1()));
    m_statusBar.SetPaneText(CFrameStatusBar::Trigger2,
                            QString::fromStdString(m_triggerPanes.Pane2()));
    // The pane is empty unless a channel is acquiring.
    m_statusBar.SetPaneText(CFrameStatusBar::Recording, m_connection.acquisition.IsAnyAcquiring()
                                                            ? QString(kRecordingText)
                                                            : QString());
    m_statusBar.SetPaneText(CFrameStatusBar::Mqtt, m_mqtt.StatusText());
    m_statusBar.SetPaneText(CFrameStatusBar::Remote, m_remote.StatusText());
    // Why publishing does not go as it should, where the pane is pointed at.
    m_statusBar.SetPaneToolTip(CFrameStatusBar::Mqtt, m_mqtt.Reason());
}
