#include "session/WindowlessRun.h"

#include <QCoreApplication>

#include "channel/DetectorChannel.h"
#include "link/SerialUnitPort.h"
#include "settings/ProfileStore.h"
#include "session/ProgramStart.h"
#include "sim/SimulatedUnit.h"

namespace {

constexpr const char* kNoPortText =
    "No port to connect to: name the unit's port (ttyUSB0, /dev/ttyUSB0) or give --simulate.";
constexpr const char* kSearchingText = "The unit was lost; looking for it at %1.";
constexpr const char* kConnectedText = "The unit is connected at %1.";
constexpr const char* kFoundText = "The unit is connected again at %1.";
constexpr const char* kSearchEndedText = "No longer looking for the unit.";
constexpr const char* kRemoteText = "Answering SCPI clients at %1.";

std::string WithPort(const char* pszText, const std::string& strPort)
{
    return QString(pszText).arg(QString::fromStdString(strPort)).toStdString();
}

}  // namespace

CWindowlessRun::CWindowlessRun(const SProgramOptions& options)
    : m_prompt(m_stderrPrompt),
      m_pause(m_eventLoopPause),
      m_strPort(PortToConnect(options)),
      m_link({ProgramStart::Port(), theChannel1, theChannel2, m_state}, m_prompt, m_pause,
             LinkHooks(), m_strPort),
      m_acquisition(theChannel1, theChannel2, m_prompt),
      m_statusFile({theChannel1, theChannel2, ProgramStart::Port(), m_pause, m_prompt},
                   options.strStatusFile),
      m_statusAfterConnect([this](int bSynchronous) { return m_statusFile.Run(bSynchronous); },
                           m_prompt, m_acquisition, m_state),
      m_reconnectPreference(CReconnectPreference::AlwaysOn()),
      m_unitSearch(m_link, m_state, m_prompt, CSteadyClock::Instance()),
      m_lostUnit({m_link, m_unitSearch, m_reconnectPreference, m_acquisition, ProgramStart::Port(),
                  m_prompt},
                 {[this] { ShowSearchState(); }, [] {}}),
      m_sessionEnd({m_prompt, m_pause, m_link, m_lostUnit, ProgramStart::Port(), m_state}),
      m_deviceEventDispatch(m_deviceEvents, m_prompt, [this] { m_lostUnit.OnLinkLost(); }),
      m_remote({theChannel1,
                theChannel2,
                m_state,
                ProgramStart::Port(),
                m_unitSearch,
                m_pause,
                {},
                [this] { return m_pause.IsPausing(); }}),
      m_strRemoteAddress(options.strRemote),
      m_mqtt({theChannel1, theChannel2, m_state, ProgramStart::Port(), m_unitSearch, m_pause, {},
              [this] { return m_pause.IsPausing(); }}),
      m_mqttSettings(MqttSettings(options))
{
    // Nobody is there: messages are told and go on, a unit that does not answer at the start
    // is tried again by itself.
    m_prompt.SetUnattended(true);
    m_link.SetUnattended(true);
    m_statusAfterConnect.SetRecordAfterConnect(options.bRecord);

    theChannel1.SetEventSink(&m_deviceEvents);
    theChannel2.SetEventSink(&m_deviceEvents);
    connect(&m_termination, &CTerminationSignal::received, this, &CWindowlessRun::EndSession);
    connect(&m_statusTimer, &QTimer::timeout, this, &CWindowlessRun::OnStatusTimer);
    m_statusTimer.start(kStatusTimerMs);
}

CWindowlessRun::~CWindowlessRun()
{
    m_state.m_bClosing = 1;
    m_readerThread.Join();
    theChannel1.SetEventSink(nullptr);
    theChannel2.SetEventSink(nullptr);
}

std::string CWindowlessRun::PortToConnect(const SProgramOptions& options)
{
    return options.bSimulate ? ProgramStart::StartSimulatedUnit(m_pSimulatedUnit, m_prompt)
                             : options.strPort;
}

int CWindowlessRun::Run()
{
    if (m_strPort.empty()) {
        // Without the simulated unit that could not start, the command line named no port.
        if (!m_pSimulatedUnit) {
            m_prompt.Message(kNoPortText);
        }
        return 1;
    }
    // Clients may ask how the connection goes while the unit is connected.
    if (!m_strRemoteAddress.isEmpty()) {
        QString strProblem;
        m_remote.SetLimits(
            SRemoteLimits::Load(CProfileStore(CProfileStore::DefaultPath()), strProblem));
        if (!strProblem.isEmpty()) {
            m_prompt.Notice(strProblem.toStdString());
        }
        if (const QString strError = m_remote.Listen(m_strRemoteAddress); !strError.isEmpty()) {
            m_prompt.Message(strError.toStdString());
            return 1;
        }
        m_prompt.Notice(WithPort(kRemoteText, m_remote.Address().toStdString()));
    }
    // A publishing mistake must not cost the recording: measuring goes on without it.
    if (const QString strError = StartPublishing(); !strError.isEmpty()) {
        m_prompt.Message(QString("MQTT publishing stays off: %1").arg(strError).toStdString());
    }
    // Returns connected: a port that does not open is waited for, a unit that does not answer
    // tried again, until the run is ended.
    m_link.Connect();
    // Ended during the start: the end has let the unit go; the event loop is not entered, as
    // the quit that ended the start would not end it.
    if (m_sessionEnd.HasEnded()) {
        return 0;
    }
    // The service's log says when it began to measure.
    m_prompt.Notice(WithPort(kConnectedText, ProgramStart::Port().PortName()));
    return QCoreApplication::exec();
}

CLinkSequences::SFrameHooks CWindowlessRun::LinkHooks()
{
    CLinkSequences::SFrameHooks hooks;
    hooks.runPortDialog = [] { return false; };
    hooks.runStatusAfterConnect = [this](int bSynchronous) {
        return m_statusAfterConnect.Run(bSynchronous);
    };
    // There is no Status dialog to change the settings with: the streams that ran go on.
    hooks.runStatus = [](int bSynchronous) {
        return CLinkSequences::SStatusChoice{bSynchronous, theChannel1.IsActive(),
                                             theChannel2.IsActive()};
    };
    hooks.setDocumentTitle = [](const std::string&) {};
    hooks.showWaitCursor = [](bool) {};
    hooks.clearTriggerPanes = [] {};
    hooks.startReader = [this] { StartReader(); };
    return hooks;
}

void CWindowlessRun::StartReader()
{
    if (m_sessionEnd.HasEnded()) {
        return;
    }
    m_state.m_bClosing = 0;
    m_readerThread.Start({ProgramStart::Port().Device(), theChannel1, theChannel2, m_deviceEvents,
                          m_state.m_bClosing, m_state.m_bSynchronous});
}

void CWindowlessRun::ShowSearchState()
{
    const bool bSearching = m_unitSearch.IsSearching();
    if (bSearching == m_bSearchShown) {
        return;
    }
    m_bSearchShown = bSearching;
    if (bSearching) {
        m_prompt.Notice(WithPort(kSearchingText, ProgramStart::Port().PortName()));
    } else if (ProgramStart::Port().IsOpen()) {
        m_prompt.Notice(WithPort(kFoundText, ProgramStart::Port().PortName()));
    } else {
        m_prompt.Notice(kSearchEndedText);
    }
}

void CWindowlessRun::OnStatusTimer()
{
    m_deviceEventDispatch.HandleNotices();
    m_lostUnit.PollSearch();
}

// The signal arrives through the event loop, so this may run inside a pause of a sequence;
// what runs there unwinds without starting anything.
void CWindowlessRun::EndSession()
{
    if (m_sessionEnd.HasEnded()) {
        return;
    }
    m_sessionEnd.StartNothingMore();
    m_sessionEnd.LetGoAndFinish();
    QCoreApplication::quit();
}

SMqttSettings CWindowlessRun::MqttSettings(const SProgramOptions& options)
{
    return SMqttSettings::ForRun(CProfileStore(CProfileStore::DefaultPath()), options.strMqtt,
                                 options.strMqttPrefix, QString::fromStdString(options.strPort));
}

QString CWindowlessRun::StartPublishing()
{
    if (!m_mqttSettings.bEnabled) {
        return {};
    }
    connect(&m_mqtt, &CMqttPublisher::notice, this,
            [this](const QString& strText) { m_prompt.Notice(strText.toStdString()); });
    if (const QString strError = m_mqtt.Start(m_mqttSettings); !strError.isEmpty()) {
        return strError;
    }
    m_prompt.Notice(QString("Publishing to the MQTT broker at %1 under %2/.")
                        .arg(m_mqtt.Broker(), m_mqttSettings.Prefix())
                        .toStdString());
    return {};
}
