#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

// What waits for the broker, handed from the UI thread to the MQTT client's thread without
// ever waiting on the network: a bounded queue of messages (a full queue drops the new one and
// counts it) and the latest payload of each retained topic, which the client publishes again
// after every connect so that the broker always holds the present state. Posting wakes the
// client through a descriptor it can poll beside the broker's socket.
class CMqttOutbox {
public:
    struct SMessage {
        std::string strTopic;
        std::string strPayload;
        bool bRetain = false;
    };

    explicit CMqttOutbox(size_t nCapacity);
    ~CMqttOutbox();
    CMqttOutbox(const CMqttOutbox&) = delete;
    CMqttOutbox& operator=(const CMqttOutbox&) = delete;

    // Any thread. False, and counted, when the queue is full.
    bool Post(std::string strTopic, std::string strPayload);
    // The topic's retained payload from now on; the client publishes it once it can.
    void SetRetained(const std::string& strTopic, std::string strPayload);
    uint64_t Dropped() const { return m_nDropped.load(std::memory_order_relaxed); }
    size_t Queued() const;

    // The client's thread: what to publish now, oldest first, the retained changes first.
    // With bAllRetained every retained topic is in it (after a connect).
    void Take(std::vector<SMessage>& messages, bool bAllRetained);
    // Becomes readable when something was posted; Take clears it.
    int WakeDescriptor() const { return m_nWakeFd; }
    // Wakes the client without a message (to stop it).
    void Wake();

private:
    const size_t m_nCapacity;
    mutable std::mutex m_mutex;
    std::deque<SMessage> m_queue;
    std::map<std::string, std::string> m_retained;
    std::vector<std::string> m_changedRetained;
    std::atomic<uint64_t> m_nDropped{0};
    int m_nWakeFd = -1;
};
