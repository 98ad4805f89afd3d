/*
 * Publishes both detector channels' readings to an MQTT broker through a bounded outbox that a
 * client drains on its own thread. Start turns the settings into client options and resets every
 * per-channel and shown-status field. It then builds the outbox before the client and starts four
 * timers. The first drains the channels' sample taps into TakeSamples, the second posts each
 * channel's interval statistics, the third posts batched points, and the fourth posts the retained
 * state and settings and turns client changes into notice and stateChanged signals. Stop posts
 * what was gathered and a final state message before destroying the client and then the outbox.
 */
#include "mqtt/app/MqttPublisher.h"

#include <QFileInfo>
#include <QStringList>

#include <chrono>

#include "channel/DetectorChannel.h"
#include "link/LinkState.h"

namespace {

constexpr const char* kConnectedText = "MQTT: connected";
constexpr const char* kRetryingText = "MQTT: offline, retrying";
constexpr const char* kConnectingText = "MQTT: connecting";

// Maps the instrument's connection to the state text posted as retained; Closed, and any value
// outside the three cases, falls through to "closed".
std::string ConnectionText(CRemoteInstrument::EConnection connection)
{
    switch (connection) {
        case CRemoteInstrument::EConnection::Connected: return "connected";
        case CRemoteInstrument::EConnection::Searching: return "searching";
        case CRemoteInstrument::EConnection::Closed: break;
    }
    return "closed";
}

// Empty when no path was set or the file is readable, so an unset CA, certificate or key file is
// never an error here; otherwise a sentence naming the file, e.g. FileError("key", "/x/k.pem")
// gives "The MQTT key /x/k.pem cannot be read."
QString FileError(const QString& strWhat, const QString& strPath)
{
    if (strPath.isEmpty() || QFileInfo(strPath).isReadable()) {
        return {};
    }
    return QString("The MQTT %1 %2 cannot be read.").arg(strWhat, strPath);
}

}  // namespace

// Every timer gets its period here except the interval timer, whose period comes from the settings
// in Start. The object stays registered as a sample sink of both channels for its whole life;
// whether samples are taken depends on WantsSamples.
CMqttPublisher::CMqttPublisher(const CProgramInstrument::SParts& parts, QObject* pParent)
    : QObject(pParent),
      m_linkState(parts.state),
      m_channel1(parts.channel1),
      m_channel2(parts.channel2),
      m_instrument(parts)
{
    m_deliverTimer.setInterval(kDeliverMs);
    m_batchTimer.setInterval(kBatchMs);
    m_watchTimer.setInterval(kWatchMs);
    connect(&m_deliverTimer, &QTimer::timeout, this, &CMqttPublisher::Deliver);
    connect(&m_intervalTimer, &QTimer::timeout, this, &CMqttPublisher::PublishIntervals);
    connect(&m_batchTimer, &QTimer::timeout, this, &CMqttPublisher::PublishPoints);
    connect(&m_watchTimer, &QTimer::timeout, this, &CMqttPublisher::Watch);
    m_channel1.SampleSinks().Add(*this);
    m_channel2.SampleSinks().Add(*this);
}

// Stop runs first, so the gathered figures and the final state are posted before the sinks are
// removed.
CMqttPublisher::~CMqttPublisher()
{
    Stop();
    m_channel1.SampleSinks().Remove(*this);
    m_channel2.SampleSinks().Remove(*this);
}

// Returns the options or the first reason they cannot be built, checking in order: the broker
// address, the topic prefix, the credentials file, then, for TLS only, the readability of the CA,
// certificate and key files and that certificate and key come together. Being static, it lets
// Check validate without touching any publisher state.
std::variant<CMqttClient::SOptions, QString> CMqttPublisher::ClientOptions(
    const SMqttSettings& settings)
{
    const auto parsed = SMqttAddress::Parse(settings.strBroker.trimmed().toStdString());
    if (const std::string* pError = std::get_if<std::string>(&parsed)) {
        return QString::fromStdString(*pError);
    }
    const std::string strPrefix = settings.Prefix().toStdString();
    if (const std::string strError = MqttMessages::PrefixError(strPrefix); !strError.empty()) {
        return QString::fromStdString(strError);
    }
    CMqttClient::SOptions options;
    options.address = std::get<SMqttAddress>(parsed);
    // A named credentials file must read and parse, or its error is returned; with no file named,
    // the credentials come from the environment.
    if (!settings.strCredentialsFile.isEmpty()) {
        auto read = SMqttCredentials::FromFile(settings.strCredentialsFile.toStdString());
        if (const std::string* pError = std::get_if<std::string>(&read)) {
            return QString::fromStdString(*pError);
        }
        options.credentials = std::get<SMqttCredentials>(std::move(read));
    } else {
        options.credentials = SMqttCredentials::FromEnvironment();
    }
    // The TLS file paths only reach the options for a TLS address; a plain address ignores them.
    if (options.address.bTls) {
        for (const QString& strError : {FileError("CA file", settings.strCaFile),
                                        FileError("certificate", settings.strCertFile),
                                        FileError("key", settings.strKeyFile)}) {
            if (!strError.isEmpty()) {
                return strError;
            }
        }
        // Exactly one of the two being set is an error, e.g. a certificate with no key file.
        if (settings.strCertFile.isEmpty() != settings.strKeyFile.isEmpty()) {
            return QString(
                "A client certificate for MQTT needs both its certificate and its key "
                "file.");
        }
        options.strCaFile = settings.strCaFile.toStdString();
        options.strCertFile = settings.strCertFile.toStdString();
        options.strKeyFile = settings.strKeyFile.toStdString();
    }
    options.strClientId = settings.ClientId().toStdString();
    // Any QoS other than 1, including 2, is sent as 0.
    options.nQos = settings.nQos == 1 ? 1 : 0;
    // The client library's byte budget uses the same figure as the outbox's byte limit, raised to
    // the smallest allowed.
    options.nLibraryBytes =
        static_cast<size_t>(std::max(settings.nQueueBytes, SMqttSettings::kSmallestQueueBytes));
    // The will goes to the same state topic that PostState and Stop write, so subscribers read one
    // state topic whether the program ends or dies.
    options.strWillTopic = MqttMessages::StateTopic(strPrefix);
    options.strWillPayload = MqttMessages::WillPayload();
    return options;
}

QString CMqttPublisher::Check(const SMqttSettings& settings)
{
    const auto options = ClientOptions(settings);
    const QString* pError = std::get_if<QString>(&options);
    return pError ? *pError : QString();
}

QString CMqttPublisher::Start(const SMqttSettings& settings)
{
    // Stopping first means a Start on a running publisher ends the old session, posting its last
    // figures and state, before the new settings are checked; a failed check leaves the publisher
    // off.
    Stop();
    auto checked = ClientOptions(settings);
    if (const QString* pError = std::get_if<QString>(&checked)) {
        return *pError;
    }
    CMqttClient::SOptions options = std::get<CMqttClient::SOptions>(std::move(checked));
    const std::string strPrefix = settings.Prefix().toStdString();

    m_address = options.address;
    m_strPrefix = strPrefix;
    m_bEveryPoint = settings.bEveryPoint;
    // All per-channel and shown-status fields are reset so nothing from an earlier session leaks
    // into the new session's messages or notices.
    for (SChannelPublication& channel : m_channels) {
        channel = SChannelPublication();
    }
    m_strState.clear();
    m_shownState = CMqttClient::EState::Connecting;
    m_strShownError.clear();
    m_nShownDropped = 0;
    m_nShownRefused = 0;
    m_nDroppedAtLoss = 0;
    m_bDroppingTold = false;
    m_strShownRefusal.clear();
    m_startTime = std::chrono::steady_clock::now();
    m_bUnitKnown = false;
    // The outbox must exist before Watch and before the client, which keeps a reference to it;
    // both limits are raised to their smallest allowed value, e.g. a queue limit of 3 becomes 10.
    m_outbox = std::make_unique<CMqttOutbox>(
        static_cast<size_t>(std::max(settings.nQueueLimit, SMqttSettings::kSmallestQueueLimit)),
        static_cast<size_t>(std::max(settings.nQueueBytes, SMqttSettings::kSmallestQueueBytes)));
    Watch();  // the retained state and settings are the first the broker gets, once known
    m_pClient = std::make_unique<CMqttClient>(std::move(options), *m_outbox);
    m_intervalStart = MqttMessages::Clock::now();
    // Clamped here too, so any settings passed in give a period between 100 ms and one hour; e.g.
    // 50 becomes 100.
    m_intervalTimer.setInterval(
        std::clamp(settings.nIntervalMs, SMqttSettings::kShortestIntervalMs,
                   SMqttSettings::kLongestIntervalMs));
    m_deliverTimer.start();
    m_intervalTimer.start();
    m_batchTimer.start();
    m_watchTimer.start();
    // The status text turns from empty to connecting.
    emit stateChanged();
    return {};
}

void CMqttPublisher::Stop()
{
    // Does nothing when off, so Start and the destructor can call it unconditionally.
    if (!m_pClient) {
        return;
    }
    // The timers stop first so that no slot posts to the outbox while it is torn down.
    m_deliverTimer.stop();
    m_intervalTimer.stop();
    m_batchTimer.stop();
    m_watchTimer.stop();
    // The figures of the interval begun and the points gathered go before the end is told.
    PublishPoints();
    // Both calls run Deliver first, so samples still in the taps are counted in the last points
    // and figures.
    PublishIntervals();
    // A program that ends or stops publishing says so itself; the will is for one that dies.
    m_outbox->PostLast(MqttMessages::StateTopic(m_strPrefix), MqttMessages::WillPayload());
    // The client goes before the outbox: its destructor stops and joins the thread that drains the
    // outbox, and that thread flushes the outbox's remaining messages on the way out.
    m_pClient.reset();
    m_outbox.reset();
    // Drained once more with the publisher off, when WantsSamples answers false because IsOn is
    // false.
    m_channel1.SampleSinks().Deliver();
    m_channel2.SampleSinks().Deliver();
    emit stateChanged();
}

// Built from the client's current state, then the dropped and refused counts when not zero, e.g.
// "MQTT: offline, retrying, 3 dropped, 1 refused".
QString CMqttPublisher::StatusText() const
{
    if (!m_pClient) {
        return {};
    }
    QString strText;
    switch (m_pClient->State()) {
        case CMqttClient::EState::Connected: strText = kConnectedText; break;
        case CMqttClient::EState::Retrying: strText = kRetryingText; break;
        case CMqttClient::EState::Connecting: strText = kConnectingText; break;
    }
    if (const uint64_t nDropped = Dropped(); nDropped != 0) {
        strText += QString(", %1 dropped").arg(nDropped);
    }
    if (const uint64_t nRefused = Refused(); nRefused != 0) {
        strText += QString(", %1 refused").arg(nRefused);
    }
    return strText;
}

// One line per problem: the last error only while not connected, the last refusal whenever the
// client has one, and the dropped count when it is not zero.
QString CMqttPublisher::Reason() const
{
    if (!m_pClient) {
        return {};
    }
    QStringList reasons;
    if (m_pClient->State() != CMqttClient::EState::Connected && !LastError().isEmpty()) {
        reasons << QString("The broker at %1: %2.").arg(Broker(), LastError());
    }
    if (const std::string strRefusal = m_pClient->LastRefusal(); !strRefusal.empty()) {
        reasons << QString("The broker refused messages on %1.")
                       .arg(QString::fromStdString(strRefusal));
    }
    if (Dropped() != 0) {
        reasons << QString(
                       "%1 messages were dropped: the broker was away or did not take them "
                       "as fast as they came.")
                       .arg(Dropped());
    }
    return reasons.join('\n');
}

QString CMqttPublisher::LastError() const
{
    return m_pClient ? QString::fromStdString(m_pClient->LastError()) : QString();
}

// Samples are wanted for either channel exactly while a client exists.
bool CMqttPublisher::WantsSamples(int) const
{
    return IsOn();
}

// Every value goes into the interval figures; a timestamped point is also kept for PublishPoints,
// but only when every-point publishing is on. The third parameter, the tap's drop count, is not
// used.
void CMqttPublisher::TakeSamples(int nChannel, const std::vector<CSampleTap::SEntry>& entries,
                                 uint64_t)
{
    // Expects nChannel to be 1 or 2.
    SChannelPublication& publication = m_channels[nChannel - 1];
    // Converts a channel time in seconds into the message clock's duration type.
    const auto wallTime = [](double dSeconds) {
        return std::chrono::duration_cast<MqttMessages::Clock::duration>(
            std::chrono::duration<double>(dSeconds));
    };
    for (const CSampleTap::SEntry& entry : entries) {
        publication.figures.Add(entry.dValue);
        if (!m_bEveryPoint) {
            continue;
        }
        // Read from the wall clock once per delivery, each point's time would carry that
        // delivery's delay, and a point could be put before the one it followed.
        if (entry.dTime < publication.dLastTime || publication.dLastTime < 0.0) {
            // Anchors channel time 0 to the wall clock using the channel's current sample time:
            // with the channel at 12.5 s, timeZero is now minus 12.5 s, and a point at 12.3 s is
            // stamped timeZero plus 12.3 s. This happens for the first point and whenever the
            // channel's time goes backward.
            publication.timeZero =
                MqttMessages::Clock::now() - wallTime(Channel(nChannel).SampleSeconds());
        }
        publication.dLastTime = entry.dTime;
        publication.points.push_back(
            {entry.nSequence, publication.timeZero + wallTime(entry.dTime), entry.dValue});
    }
}

// Makes both channels' sink lists hand their waiting entries to TakeSamples; it also runs before
// each publish so that nothing left in a tap is missed.
void CMqttPublisher::Deliver()
{
    m_channel1.SampleSinks().Deliver();
    m_channel2.SampleSinks().Deliver();
}

// The interval runs from the last end to now. Figures are taken, and so reset, for each channel
// even when it has no head, but a statistics message is posted only for a channel that has one.
// Each message carries the dropped and refused totals so far.
void CMqttPublisher::PublishIntervals()
{
    Deliver();
    const MqttMessages::Clock::time_point end = MqttMessages::Clock::now();
    for (int nChannel = 1; nChannel <= 2; ++nChannel) {
        SChannelPublication& publication = m_channels[nChannel - 1];
        const MqttMessages::SIntervalFigures figures = publication.figures.Take();
        if (!publication.bHead) {
            continue;
        }
        m_outbox->Post(
            MqttMessages::ChannelTopic(m_strPrefix, nChannel, MqttMessages::kStatisticsLeaf),
            MqttMessages::StatisticsPayload(nChannel, publication.head, m_intervalStart, end,
                                            figures, {Dropped(), Refused()}));
    }
    // The next interval starts exactly where this one ended, so intervals neither overlap nor
    // leave gaps.
    m_intervalStart = end;
}

void CMqttPublisher::PublishPoints()
{
    Deliver();
    for (int nChannel = 1; nChannel <= 2; ++nChannel) {
        SChannelPublication& publication = m_channels[nChannel - 1];
        const std::vector<MqttMessages::SPoint>& points = publication.points;
        // Points go in chunks of at most kMaxPointsPerMessage: 12000 points make messages of 5000,
        // 5000 and 2000, and no points make no message.
        for (size_t nFirst = 0; nFirst < points.size(); nFirst += kMaxPointsPerMessage) {
            const size_t nCount = std::min(kMaxPointsPerMessage, points.size() - nFirst);
            m_outbox->Post(
                MqttMessages::ChannelTopic(m_strPrefix, nChannel, MqttMessages::kPointsLeaf),
                MqttMessages::PointsPayload(nChannel, publication.head, &points[nFirst],
                                            nCount));
        }
        // Cleared after posting so each point is posted once.
        publication.points.clear();
    }
}

// The flag latches: once true it stays true until Start clears it.
bool CMqttPublisher::UnitKnown()
{
    // Known once a connection has started a stream, the end of a connect sequence; a unit
    // without heads, or none at all, is told as it is after a while.
    m_bUnitKnown = m_bUnitKnown ||
                   (m_instrument.Connection() == CRemoteInstrument::EConnection::Connected &&
                    (m_linkState.m_bStreamStarted[0] || m_linkState.m_bStreamStarted[1])) ||
                   std::chrono::steady_clock::now() - m_startTime > kFirstStateWait;
    return m_bUnitKnown;
}

// Until the unit is known, only the client is watched, so no retained state or settings go out too
// early. After that, each tick posts the instrument state and both channels' settings, each only
// when changed, and then watches the client. In the call from Start the client does not exist yet,
// so WatchClient returns at once.
void CMqttPublisher::Watch()
{
    if (!UnitKnown()) {
        WatchClient();
        return;
    }
    PostState(ConnectionText(m_instrument.Connection()));
    WatchChannel(1);
    WatchChannel(2);
    WatchClient();
}

// Rebuilds the channel's head and settings from the instrument on each tick and posts the retained
// settings message only when its payload differs from the last one posted; the head text is also
// used by the statistics and points messages.
void CMqttPublisher::WatchChannel(int nChannel)
{
    SChannelPublication& publication = m_channels[nChannel - 1];
    const CRemoteInstrument::SHead head = m_instrument.Head(nChannel);
    publication.bHead = head.bPresent;
    // The unit text is J in energy mode and W otherwise.
    publication.head = {head.strName, head.strSerial,
                        head.mode == CRemoteInstrument::EMode::Energy ? "J" : "W"};
    std::string strPayload;
    if (head.bPresent) {
        MqttMessages::SSettings settings;
        settings.head = publication.head;
        settings.strMode = head.mode == CRemoteInstrument::EMode::Energy ? "energy" : "power";
        // The instrument's wavelength is taken as nanometres and sent in metres: 1064 becomes
        // 1.064e-6.
        settings.dWavelengthMetres = m_instrument.Wavelength(nChannel) * 1e-9;
        settings.dFullScale = m_instrument.FullScale(nChannel);
        // A trigger level is set only in energy mode; in power mode it stays unset.
        if (head.mode == CRemoteInstrument::EMode::Energy) {
            settings.triggerLevelPercent = m_instrument.TriggerLevel(nChannel);
        }
        strPayload = MqttMessages::SettingsPayload(nChannel, settings);
    } else {
        strPayload = MqttMessages::NoHeadPayload(nChannel);
    }
    if (strPayload != publication.strSettingsPayload) {
        publication.strSettingsPayload = strPayload;
        m_outbox->SetRetained(
            MqttMessages::ChannelTopic(m_strPrefix, nChannel, MqttMessages::kSettingsLeaf),
            strPayload);
    }
}

// Turns changes in the client's state, error, dropped and refused counts into notices and
// stateChanged by comparing them with the values last shown. Any change of state re-arms the
// single notice about dropping while connected.
void CMqttPublisher::WatchClient()
{
    if (!m_pClient) {
        return;
    }
    const CMqttClient::EState state = m_pClient->State();
    const std::string strError = m_pClient->LastError();
    const uint64_t nDropped = Dropped();
    const uint64_t nRefused = Refused();
    const bool bStateChanged = state != m_shownState;
    if (bStateChanged) {
        m_bDroppingTold = false;
    }
    // On reconnecting, the notice counts only the drops since the connection was lost: lost at 40
    // dropped and back at 55 gives "15 messages were dropped while the broker was away (55 in
    // all)."
    if (bStateChanged && state == CMqttClient::EState::Connected) {
        QString strText = QString("MQTT: connected to %1.").arg(Broker());
        if (nDropped != m_nDroppedAtLoss) {
            strText += QString(" %1 messages were dropped while the broker was away (%2 in all).")
                           .arg(nDropped - m_nDroppedAtLoss)
                           .arg(nDropped);
        }
        emit notice(strText);
    } else if (state == CMqttClient::EState::Retrying &&
               (bStateChanged || strError != m_strShownError)) {
        // The drop count is recorded only when the state turns to retrying, not on a new error
        // while still retrying, so it marks the moment of loss.
        m_nDroppedAtLoss = bStateChanged ? nDropped : m_nDroppedAtLoss;
        emit notice(QString("MQTT: offline, retrying: the broker at %1: %2.")
                        .arg(Broker(), QString::fromStdString(strError)));
    }
    // Dropping while connected is told once per connection; later drops only update the status
    // through stateChanged.
    if (state == CMqttClient::EState::Connected && nDropped != m_nShownDropped &&
        !m_bDroppingTold) {
        m_bDroppingTold = true;
        emit notice(QString("MQTT: the broker at %1 does not take the messages as fast as they "
                            "come; %2 dropped so far.")
                        .arg(Broker())
                        .arg(nDropped));
    }
    // Each new refusal text is told once; an unchanged one is not repeated.
    if (const std::string strRefusal = m_pClient->LastRefusal(); strRefusal != m_strShownRefusal) {
        m_strShownRefusal = strRefusal;
        emit notice(QString("MQTT: the broker at %1 refused a message on %2.")
                        .arg(Broker(), QString::fromStdString(strRefusal)));
    }
    // The shown values are updated only here, so the comparisons above always see the previous
    // tick's figures.
    if (bStateChanged || nDropped != m_nShownDropped || nRefused != m_nShownRefused) {
        m_shownState = state;
        m_nShownDropped = nDropped;
        m_nShownRefused = nRefused;
        emit stateChanged();
    }
    // Recorded on every tick, so a retrying notice follows only a change of error text.
    m_strShownError = strError;
}

// Posts the retained state with the current time, but only when its text changed; Start clears
// m_strState, so the first state of a session is always posted.
void CMqttPublisher::PostState(const std::string& strState)
{
    if (strState == m_strState) {
        return;
    }
    m_strState = strState;
    m_outbox->SetRetained(MqttMessages::StateTopic(m_strPrefix),
                          MqttMessages::StatePayload(strState, MqttMessages::Clock::now()));
}

// Any channel number other than 1 gives the second channel.
CDetectorChannel& CMqttPublisher::Channel(int nChannel) const
{
    return nChannel == 1 ? m_channel1 : m_channel2;
}
