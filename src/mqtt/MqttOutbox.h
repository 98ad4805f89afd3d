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
// ever waiting on the network: a queue of messages bounded in number and in bytes (a full
// queue drops the new one and counts it) and the latest payload of each retained topic, which
// the client publishes again after every connect so that the broker always holds the present
// state. It also keeps the count of every message that never reached the broker, wherever it
// was lost. Posting wakes the client through a descriptor it can poll beside the broker's
// socket.
class CMqttOutbox {
public:
    struct SMessage {
        std::string strTopic;
        std::string strPayload;
        bool bRetain = false;
    };

    CMqttOutbox(size_t nCapacity, size_t nByteCapacity);
    ~CMqttOutbox();
    CMqttOutbox(const CMqttOutbox&) = delete;
    CMqttOutbox& operator=(const CMqttOutbox&) = delete;

    // Any thread. False, and counted, when the queue is full.
    bool Post(std::string strTopic, std::string strPayload);
    // The last message of a run, retained: queued after everything posted before it, whatever
    // the bounds, so that a subscriber gets the last figures before being told the end.
    void PostLast(std::string strTopic, std::string strPayload);
    // The topic's retained payload from now on; the client publishes it once it can.
    void SetRetained(const std::string& strTopic, std::string strPayload);
    uint64_t Dropped() const { return m_nDropped.load(std::memory_order_relaxed); }
    uint64_t Refused() const { return m_nRefused.load(std::memory_order_relaxed); }
    // The client's thread: messages lost after they left the queue (the connection went with
    // them), or refused by the library or the broker.
    void CountDropped(uint64_t nMessages) { m_nDropped.fetch_add(nMessages); }
    void CountRefused(uint64_t nMessages) { m_nRefused.fetch_add(nMessages); }
    size_t Queued() const;

    // The client's thread: what to publish now, oldest first, the retained changes first, the
    // queued ones up to nByteBudget bytes of payload (the rest wait). With bAllRetained every
    // retained topic is in it (after a connect).
    void Take(std::vector<SMessage>& messages, bool bAllRetained, size_t nByteBudget);
    // Becomes readable when something was posted; Take clears it.
    int WakeDescriptor() const { return m_nWakeFd; }
    // Wakes the client without a message (to stop it).
    void Wake();

private:
    const size_t m_nCapacity;
    const size_t m_nByteCapacity;
    size_t m_nQueuedBytes = 0;
    mutable std::mutex m_mutex;
    std::deque<SMessage> m_queue;
    std::map<std::string, std::string> m_retained;
    std::vector<std::string> m_changedRetained;
    std::atomic<uint64_t> m_nDropped{0};
    std::atomic<uint64_t> m_nRefused{0};
    int m_nWakeFd = -1;
};
