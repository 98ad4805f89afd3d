#pragma once

#include <QObject>
#include <QTimer>

#include <memory>
#include <string>

#include "channel/DeviceEvents.h"
#include "link/LinkSequences.h"
#include "link/LinkState.h"
#include "link/ReaderThread.h"
#include "link/UnitSearch.h"
#include "mqtt/app/MqttPublisher.h"
#include "mqtt/app/MqttSettings.h"
#include "remote/net/RemoteService.h"
#include "session/AcquisitionCommands.h"
#include "session/DeviceEventDispatch.h"
#include "session/EventLoopPause.h"
#include "session/LostUnitHandling.h"
#include "session/ProgramOptions.h"
#include "session/ReconnectPreference.h"
#include "session/SessionEnd.h"
#include "session/SessionPause.h"
#include "session/SessionPrompt.h"
#include "session/StatusAfterConnect.h"
#include "session/StderrPrompt.h"
#include "session/TerminationSignal.h"
#include "settings/StatusFileApplication.h"

namespace kelvra {
class CSimulatedUnit;
}
class CSerialUnitPort;

// `zentrix --no-window`: the unit's session without a window or a display, for a service.
// It connects at start (waiting for a port that cannot be opened yet), applies the status file,
// records with each connection, looks for the unit whenever it is lost, and tells everything
// on standard error. A stop signal (SIGTERM, SIGINT) ends it at any moment: the unit is let
// go and the recordings end with every line on disk. With --remote it answers SCPI clients
// meanwhile; with --mqtt, or the profile's [MQTT] section on, it publishes to a broker. Runs in the application's event loop.
class CWindowlessRun final : public QObject {
    Q_OBJECT

public:
    static constexpr int kStatusTimerMs = 100;  // device events, the search for a lost unit

    // Needs the application object.
    explicit CWindowlessRun(const SProgramOptions& options);
    ~CWindowlessRun() override;

    // Connects, then runs the event loop until a stop signal; the exit status.
    int Run();

private:
    // The port to connect to: the one named, or the simulated unit's, started here.
    std::string PortToConnect(const SProgramOptions& options);
    CLinkSequences::SFrameHooks LinkHooks();
    void StartReader();
    void ShowSearchState();
    void OnStatusTimer();
    void EndSession();
    // The profile's [MQTT] settings, with the broker and prefix given for this run.
    static SMqttSettings MqttSettings(const SProgramOptions& options);
    // Empty when publishing started or was not asked for; otherwise why it cannot.
    QString StartPublishing();

    CStderrPrompt m_stderrPrompt;
    CEventLoopPause m_eventLoopPause;
    CSessionPrompt m_prompt;  // what the run's parts tell through
    CSessionPause m_pause;    // what they give the unit its time with
    std::unique_ptr<kelvra::CSimulatedUnit> m_pSimulatedUnit;  // outlives the link
    const std::string m_strPort;
    CLinkState m_state;
    CDeviceEventMailbox m_deviceEvents;
    CLinkSequences m_link;
    CAcquisitionCommands m_acquisition;
    CStatusFileApplication m_statusFile;
    CStatusAfterConnect m_statusAfterConnect;
    CReconnectPreference m_reconnectPreference;
    CUnitSearch m_unitSearch;
    CLostUnitHandling m_lostUnit;
    CSessionEnd m_sessionEnd;
    CDeviceEventDispatch m_deviceEventDispatch;
    CRemoteService m_remote;  // no Status dialog here to wait for
    const QString m_strRemoteAddress;
    CMqttPublisher m_mqtt;
    const SMqttSettings m_mqttSettings;
    CTerminationSignal m_termination;
    QTimer m_statusTimer;
    bool m_bSearchShown = false;
    // Declared last: the reader it runs uses the members above until it is joined.
    CReaderThread m_readerThread;
};
