#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>

#include "mqtt/MqttAddress.h"
#include "mqtt/MqttBackoff.h"
#include "mqtt/MqttCredentials.h"
#include "mqtt/MqttOutbox.h"

struct mosquitto;

// The connection to one broker through libmosquitto, on a thread of its own: it connects,
// publishes what the outbox holds, keeps the connection alive, and after a failed attempt,
// a refused login or a lost connection waits as CMqttBackoff says before it tries again. Only
// this thread touches the network or the library's client; the program reads its state.
// It speaks MQTT 5 (a broker then says why it refuses a message) and falls back to 3.1.1 for a
// broker that does not. The library queues without bound, so it is handed at most
// nLibraryBytes of payload not yet written (QoS 0) or acknowledged (QoS 1); the rest waits in
// the bounded outbox. Every message lost on the way is counted in the outbox.
class CMqttClient {
public:
    enum class EState { Connecting, Connected, Retrying };

    struct SOptions {
        SMqttAddress address;
        std::string strClientId;
        int nQos = 0;  // of the messages the outbox queues; retained ones go at QoS 1
        size_t nLibraryBytes = 4 * 1024 * 1024;  // of payload handed to the library at most
        std::string strWillTopic;
        std::string strWillPayload;
        std::string strCaFile;  // empty: the system's certificate authorities
        std::string strCertFile;  // empty: no client certificate
        std::string strKeyFile;
        std::optional<SMqttCredentials> credentials;
    };

    static constexpr int kKeepAliveSeconds = 30;
    static constexpr std::chrono::seconds kConnectTimeout{10};
    static constexpr std::chrono::milliseconds kStopFlush{1500};

    CMqttClient(SOptions options, CMqttOutbox& outbox);
    ~CMqttClient();
    CMqttClient(const CMqttClient&) = delete;
    CMqttClient& operator=(const CMqttClient&) = delete;

    // Publishes what is still waiting (for a moment at most), leaves the broker cleanly (so
    // that it sends no will) and ends the thread.
    void Stop();

    EState State() const { return m_state.load(std::memory_order_acquire); }
    // Why the last attempt or connection failed; empty while none did.
    std::string LastError() const;
    // Attempts to connect so far; each failed one is followed by a longer wait.
    uint64_t Attempts() const { return m_nAttempts.load(std::memory_order_relaxed); }
    // Why the broker refused the last message it refused (MQTT 5); empty while none was.
    std::string LastRefusal() const;
    // The MQTT version the broker was last spoken to in: 5, or 4 (3.1.1).
    int ProtocolVersion() const { return m_nProtocol.load(std::memory_order_relaxed); }

private:
    void Run();
    // Sets the library's client up; false (with the reason kept) when it cannot be.
    bool Configure();
    // One connection from the attempt to its end; returns when it failed or Stop was asked.
    void Session();
    void Publish(bool bAllRetained, bool bEnd = false);
    void Flush();
    void Fail(const std::string& strError);
    // The reason of a failed attempt or a lost connection, with the library's own word on it
    // (for TLS, OpenSSL's reason), which its result code alone does not carry.
    std::string FailureText(int nResult) const;
    void LosePending();
    void WaitBeforeRetry();

    static void OnConnect(mosquitto* pClient, void* pThis, int nResult, int nFlags,
                          const struct mqtt5__property* pProperties);
    static void OnPublish(mosquitto* pClient, void* pThis, int nMid, int nReason,
                          const struct mqtt5__property* pProperties);
    static void OnLog(mosquitto* pClient, void* pThis, int nLevel, const char* pszText);

    struct SPending {
        std::string strTopic;
        size_t nBytes = 0;
        int nQos = 0;
    };

    const SOptions m_options;
    CMqttOutbox& m_outbox;
    mosquitto* m_pClient = nullptr;
    CMqttBackoff m_backoff;
    std::vector<CMqttOutbox::SMessage> m_messages;
    std::atomic<EState> m_state{EState::Connecting};
    std::atomic<bool> m_bStop{false};
    std::atomic<uint64_t> m_nAttempts{0};
    int m_nConnack = -1;  // the broker's answer to the last CONNECT; -1: none yet
    std::atomic<int> m_nProtocol;
    std::unordered_map<int, SPending> m_pending;  // handed to the library, by message id
    size_t m_nPendingBytes = 0;
    std::string m_strLibraryError;  // the library's last error line in this attempt
    mutable std::mutex m_errorMutex;
    std::string m_strLastError;
    std::string m_strLastRefusal;
    std::thread m_thread;  // last: starts once the members above are made
};
