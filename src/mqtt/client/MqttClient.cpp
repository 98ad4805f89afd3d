#include "mqtt/client/MqttClient.h"

#include <mosquitto.h>
#include <mqtt_protocol.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

namespace {

constexpr int kLoopMs = 20;  // how long the client waits on the socket between outbox looks
constexpr int kRetainedQos = 1;

void InitialiseLibraryOnce()
{
    static const int nInit = mosquitto_lib_init();
    (void)nInit;
}

// The library's and the system's texts end in a full stop; the reason is put inside a sentence.
std::string WithoutFullStop(std::string strText)
{
    while (!strText.empty() && (strText.back() == '.' || strText.back() == ' ')) {
        strText.pop_back();
    }
    return strText;
}

std::string ResultText(int nResult)
{
    if (nResult == MOSQ_ERR_ERRNO) {
        return WithoutFullStop(std::strerror(errno));
    }
    // The library has no text of its own for it: a broker that stalled with the connection open.
    if (nResult == MOSQ_ERR_KEEPALIVE) {
        return "the broker did not answer within one and a half keep-alive periods (" +
               std::to_string(CMqttClient::kKeepAliveSeconds * 3 / 2) + " s)";
    }
    return WithoutFullStop(mosquitto_strerror(nResult));
}

// A reason of the library's as a phrase inside a sentence.
std::string Phrase(const char* pszText)
{
    std::string strText = WithoutFullStop(pszText);
    if (!strText.empty()) {
        strText.front() =
            static_cast<char>(std::tolower(static_cast<unsigned char>(strText.front())));
    }
    return strText;
}

// The broker's CONNACK code as a phrase.
std::string ConnackText(int nProtocol, int nConnack)
{
    return Phrase(nProtocol == MQTT_PROTOCOL_V5 ? mosquitto_reason_string(nConnack)
                                                : mosquitto_connack_string(nConnack));
}

// A broker of MQTT 3.1.1 or older answers a CONNECT of version 5 with one of these.
bool RefusesVersion5(int nConnack)
{
    return nConnack == MQTT_RC_UNSUPPORTED_PROTOCOL_VERSION || nConnack == 1;
}

}  // namespace

CMqttClient::CMqttClient(SOptions options, CMqttOutbox& outbox)
    : m_options(std::move(options)),
      m_outbox(outbox),
      m_nProtocol(MQTT_PROTOCOL_V5),
      m_thread([this] { Run(); })
{
}

CMqttClient::~CMqttClient()
{
    Stop();
}

void CMqttClient::Stop()
{
    m_bStop.store(true, std::memory_order_release);
    m_outbox.Wake();
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

std::string CMqttClient::LastError() const
{
    const std::lock_guard lock(m_errorMutex);
    return m_strLastError;
}

std::string CMqttClient::LastRefusal() const
{
    const std::lock_guard lock(m_errorMutex);
    return m_strLastRefusal;
}

void CMqttClient::Run()
{
    InitialiseLibraryOnce();
    m_pClient = mosquitto_new(m_options.strClientId.c_str(), true, this);
    if (m_pClient == nullptr) {
        Fail("the MQTT library could not make a client");
        return;
    }
    if (Configure()) {
        while (!m_bStop.load(std::memory_order_acquire)) {
            Session();
            if (!m_bStop.load(std::memory_order_acquire)) {
                WaitBeforeRetry();
            }
        }
    }
    mosquitto_destroy(m_pClient);
    m_pClient = nullptr;
}

bool CMqttClient::Configure()
{
    mosquitto_int_option(m_pClient, MOSQ_OPT_TCP_NODELAY, 1);
    mosquitto_connect_v5_callback_set(m_pClient, &CMqttClient::OnConnect);
    mosquitto_publish_v5_callback_set(m_pClient, &CMqttClient::OnPublish);
    mosquitto_log_callback_set(m_pClient, &CMqttClient::OnLog);
    int nResult = mosquitto_will_set(m_pClient, m_options.strWillTopic.c_str(),
                                     static_cast<int>(m_options.strWillPayload.size()),
                                     m_options.strWillPayload.data(), kRetainedQos, true);
    if (nResult == MOSQ_ERR_SUCCESS && m_options.credentials) {
        nResult = mosquitto_username_pw_set(m_pClient, m_options.credentials->strUser.c_str(),
                                            m_options.credentials->strPassword.c_str());
    }
    if (nResult == MOSQ_ERR_SUCCESS && m_options.address.bTls) {
        const bool bCaFile = !m_options.strCaFile.empty();
        const bool bCert = !m_options.strCertFile.empty();
        nResult = mosquitto_tls_set(m_pClient, bCaFile ? m_options.strCaFile.c_str() : nullptr,
                                    bCaFile ? nullptr : "/etc/ssl/certs",
                                    bCert ? m_options.strCertFile.c_str() : nullptr,
                                    bCert ? m_options.strKeyFile.c_str() : nullptr, nullptr);
        if (nResult == MOSQ_ERR_SUCCESS) {
            // The broker's certificate is checked, its name included.
            nResult = mosquitto_tls_opts_set(m_pClient, 1, nullptr, nullptr);
        }
    }
    if (nResult != MOSQ_ERR_SUCCESS) {
        Fail("the MQTT client cannot be set up: " + ResultText(nResult));
        return false;
    }
    return true;
}

void CMqttClient::Session()
{
    m_nAttempts.fetch_add(1, std::memory_order_relaxed);
    m_nConnack = -1;
    m_strLibraryError.clear();
    mosquitto_int_option(m_pClient, MOSQ_OPT_PROTOCOL_VERSION, m_nProtocol.load());
    const SMqttAddress& address = m_options.address;
    int nResult = mosquitto_connect_async(m_pClient, address.strHost.c_str(), address.nPort,
                                          kKeepAliveSeconds);
    if (nResult != MOSQ_ERR_SUCCESS) {
        Fail(FailureText(nResult));
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + kConnectTimeout;
    while (!m_bStop.load(std::memory_order_acquire)) {
        nResult = mosquitto_loop(m_pClient, kLoopMs, 1);
        if (nResult != MOSQ_ERR_SUCCESS) {
            Fail(m_nConnack > 0 ? ConnackText(m_nProtocol, m_nConnack) : FailureText(nResult));
            mosquitto_disconnect(m_pClient);
            LosePending();
            return;
        }
        if (m_nConnack > 0 && m_nProtocol == MQTT_PROTOCOL_V5 && RefusesVersion5(m_nConnack)) {
            // Tried again at once in the version the broker speaks.
            m_nProtocol = MQTT_PROTOCOL_V311;
            mosquitto_disconnect(m_pClient);
            return Session();
        }
        if (m_nConnack > 0) {
            Fail("the broker refused the connection: " + ConnackText(m_nProtocol, m_nConnack));
            mosquitto_disconnect(m_pClient);
            return;
        }
        if (m_nConnack == 0) {
            if (State() != EState::Connected) {
                m_backoff.Reset();
                m_state.store(EState::Connected, std::memory_order_release);
                Publish(true);
            } else {
                Publish(false);
            }
        } else if (std::chrono::steady_clock::now() > deadline) {
            Fail("the broker did not answer within " +
                 std::to_string(kConnectTimeout.count()) + " s");
            mosquitto_disconnect(m_pClient);
            LosePending();
            return;
        }
    }
    if (m_nConnack == 0) {
        Flush();
    }
}

void CMqttClient::Publish(bool bAllRetained, bool bEnd)
{
    m_messages.clear();
    // At the end everything goes: the library's queue no longer grows after it.
    m_outbox.Take(
        m_messages, bAllRetained,
        bEnd ? SIZE_MAX
             : m_options.nLibraryBytes - std::min(m_nPendingBytes, m_options.nLibraryBytes));
    for (const CMqttOutbox::SMessage& message : m_messages) {
        const int nQos = message.bRetain ? kRetainedQos : m_options.nQos;
        int nMid = 0;
        const int nResult = mosquitto_publish_v5(
            m_pClient, &nMid, message.strTopic.c_str(), static_cast<int>(message.strPayload.size()),
            message.strPayload.data(), nQos, message.bRetain, nullptr);
        if (nResult == MOSQ_ERR_SUCCESS) {
            m_pending[nMid] = {message.strTopic, message.strPayload.size(), nQos};
            m_nPendingBytes += message.strPayload.size();
        } else {
            // Too large for the broker, or the connection went meanwhile.
            m_outbox.CountRefused(1);
            const std::lock_guard lock(m_errorMutex);
            m_strLastRefusal = message.strTopic + ": " + ResultText(nResult);
        }
    }
}

void CMqttClient::LosePending()
{
    // A message of QoS 0 the library had not written goes with the connection; one of QoS 1
    // stays with the library, which sends it again after the next connect.
    uint64_t nLost = 0;
    std::erase_if(m_pending, [this, &nLost](const auto& entry) {
        if (entry.second.nQos != 0) {
            return false;
        }
        m_nPendingBytes -= entry.second.nBytes;
        ++nLost;
        return true;
    });
    m_outbox.CountDropped(nLost);
}

void CMqttClient::Flush()
{
    Publish(false, true);
    mosquitto_disconnect(m_pClient);
    // The disconnect goes out after what was queued before it; the loop ends once it has.
    const auto deadline = std::chrono::steady_clock::now() + kStopFlush;
    while (std::chrono::steady_clock::now() < deadline &&
           mosquitto_loop(m_pClient, kLoopMs, 1) == MOSQ_ERR_SUCCESS) {
    }
}

std::string CMqttClient::FailureText(int nResult) const
{
    const std::string strResult = ResultText(nResult);
    if (m_strLibraryError.empty()) {
        return strResult;
    }
    return strResult + " (" + WithoutFullStop(m_strLibraryError) + ")";
}

void CMqttClient::Fail(const std::string& strError)
{
    {
        const std::lock_guard lock(m_errorMutex);
        m_strLastError = strError;
    }
    m_state.store(EState::Retrying, std::memory_order_release);
}

void CMqttClient::WaitBeforeRetry()
{
    // Messages posted meanwhile stay queued, or are dropped and counted once the queue is
    // full; the wait only looks for Stop.
    const auto deadline = std::chrono::steady_clock::now() + m_backoff.Next();
    while (!m_bStop.load(std::memory_order_acquire) &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

void CMqttClient::OnConnect(mosquitto*, void* pThis, int nResult, int, const mosquitto_property*)
{
    static_cast<CMqttClient*>(pThis)->m_nConnack = nResult;
}

void CMqttClient::OnPublish(mosquitto*, void* pThis, int nMid, int nReason,
                            const mosquitto_property*)
{
    auto* pClient = static_cast<CMqttClient*>(pThis);
    const auto found = pClient->m_pending.find(nMid);
    if (found == pClient->m_pending.end()) {
        return;
    }
    pClient->m_nPendingBytes -= found->second.nBytes;
    // Under MQTT 5 a broker that will not take a message (its ACL, a quota) says so in the
    // acknowledgement of a QoS 1 message; 3.1.1 cannot.
    if (nReason >= MQTT_RC_UNSPECIFIED) {
        pClient->m_outbox.CountRefused(1);
        const std::lock_guard lock(pClient->m_errorMutex);
        pClient->m_strLastRefusal =
            found->second.strTopic + ": " + Phrase(mosquitto_reason_string(nReason));
    }
    pClient->m_pending.erase(found);
}

void CMqttClient::OnLog(mosquitto*, void* pThis, int nLevel, const char* pszText)
{
    if (nLevel == MOSQ_LOG_ERR && pszText != nullptr) {
        static_cast<CMqttClient*>(pThis)->m_strLibraryError = pszText;
    }
}
