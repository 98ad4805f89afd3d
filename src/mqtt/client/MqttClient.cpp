#include "mqtt/client/MqttClient.h"

#include <mosquitto.h>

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

std::string ResultText(int nResult)
{
    if (nResult == MOSQ_ERR_ERRNO) {
        return std::strerror(errno);
    }
    return mosquitto_strerror(nResult);
}

}  // namespace

CMqttClient::CMqttClient(SOptions options, CMqttOutbox& outbox)
    : m_options(std::move(options)), m_outbox(outbox), m_thread([this] { Run(); })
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
    mosquitto_int_option(m_pClient, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V311);
    mosquitto_int_option(m_pClient, MOSQ_OPT_TCP_NODELAY, 1);
    mosquitto_connect_callback_set(m_pClient, &CMqttClient::OnConnect);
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
    const SMqttAddress& address = m_options.address;
    int nResult = mosquitto_connect_async(m_pClient, address.strHost.c_str(), address.nPort,
                                          kKeepAliveSeconds);
    if (nResult != MOSQ_ERR_SUCCESS) {
        Fail(ResultText(nResult));
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + kConnectTimeout;
    while (!m_bStop.load(std::memory_order_acquire)) {
        nResult = mosquitto_loop(m_pClient, kLoopMs, 1);
        if (nResult != MOSQ_ERR_SUCCESS) {
            Fail(m_nConnack > 0 ? mosquitto_connack_string(m_nConnack) : ResultText(nResult));
            mosquitto_disconnect(m_pClient);
            return;
        }
        if (m_nConnack > 0) {
            Fail(std::string("the broker refused the connection: ") +
                 mosquitto_connack_string(m_nConnack));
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
            return;
        }
    }
    if (m_nConnack == 0) {
        Flush();
    }
}

void CMqttClient::Publish(bool bAllRetained)
{
    m_messages.clear();
    m_outbox.Take(m_messages, bAllRetained);
    for (const CMqttOutbox::SMessage& message : m_messages) {
        mosquitto_publish(m_pClient, nullptr, message.strTopic.c_str(),
                          static_cast<int>(message.strPayload.size()), message.strPayload.data(),
                          message.bRetain ? kRetainedQos : m_options.nQos, message.bRetain);
    }
}

void CMqttClient::Flush()
{
    Publish(false);
    mosquitto_disconnect(m_pClient);
    // The disconnect goes out after what was queued before it; the loop ends once it has.
    const auto deadline = std::chrono::steady_clock::now() + kStopFlush;
    while (std::chrono::steady_clock::now() < deadline &&
           mosquitto_loop(m_pClient, kLoopMs, 1) == MOSQ_ERR_SUCCESS) {
    }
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

void CMqttClient::OnConnect(mosquitto*, void* pThis, int nResult)
{
    static_cast<CMqttClient*>(pThis)->m_nConnack = nResult;
}
