/*
 * Implements the outbox with one mutex over the queue, its byte count and the retained data, and
 * an eventfd counter as the wake signal. Producers lock, change the state, unlock and then write
 * to the eventfd. The client's Take first drains the counter, then under the lock moves out the
 * retained messages and as much of the queue as the byte budget allows.
 */
#include "mqtt/MqttOutbox.h"

#include <algorithm>
#include <sys/eventfd.h>
#include <unistd.h>

CMqttOutbox::CMqttOutbox(size_t nCapacity, size_t nByteCapacity)
    : m_nCapacity(nCapacity),
      m_nByteCapacity(nByteCapacity),
      m_nWakeFd(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
{
}

CMqttOutbox::~CMqttOutbox()
{
    if (m_nWakeFd >= 0) {
        close(m_nWakeFd);
    }
}

bool CMqttOutbox::Post(std::string strTopic, std::string strPayload)
{
    {
        const std::lock_guard lock(m_mutex);
        // Both bounds include the new message: with a capacity of 100 and 100 queued, the next
        // Post is dropped. The byte bound counts payloads only, not topics.
        if (m_queue.size() >= m_nCapacity || m_nQueuedBytes + strPayload.size() > m_nByteCapacity) {
            m_nDropped.fetch_add(1, std::memory_order_relaxed);
            return false;
        }
        m_nQueuedBytes += strPayload.size();
        m_queue.push_back({std::move(strTopic), std::move(strPayload), false});
    }
    // Wake runs after the lock is released.
    Wake();
    return true;
}

void CMqttOutbox::PostLast(std::string strTopic, std::string strPayload)
{
    {
        const std::lock_guard lock(m_mutex);
        // The topic leaves the changed list because this queued message already carries its latest
        // payload; its bytes are counted, but it is checked against neither bound.
        m_retained[strTopic] = strPayload;
        std::erase(m_changedRetained, strTopic);
        m_nQueuedBytes += strPayload.size();
        m_queue.push_back({std::move(strTopic), std::move(strPayload), true});
    }
    Wake();
}

void CMqttOutbox::SetRetained(const std::string& strTopic, std::string strPayload)
{
    {
        const std::lock_guard lock(m_mutex);
        m_retained[strTopic] = std::move(strPayload);
        // Several changes before one Take publish the topic once, with only the latest payload.
        if (std::ranges::find(m_changedRetained, strTopic) == m_changedRetained.end()) {
            m_changedRetained.push_back(strTopic);
        }
    }
    Wake();
}

size_t CMqttOutbox::Queued() const
{
    const std::lock_guard lock(m_mutex);
    return m_queue.size();
}

void CMqttOutbox::Take(std::vector<SMessage>& messages, bool bAllRetained, size_t nByteBudget)
{
    uint64_t nCount = 0;
    // The read resets the eventfd counter to zero; with nothing posted the non-blocking read
    // fails, and that failure is ignored.
    [[maybe_unused]] const ssize_t nRead = read(m_nWakeFd, &nCount, sizeof nCount);
    const std::lock_guard lock(m_mutex);
    if (bAllRetained) {
        for (const auto& [strTopic, strPayload] : m_retained) {
            messages.push_back({strTopic, strPayload, true});
        }
    } else {
        for (const std::string& strTopic : m_changedRetained) {
            // SetRetained stores every topic in the changed list in m_retained, so operator[]
            // finds an existing entry.
            messages.push_back({strTopic, m_retained[strTopic], true});
        }
    }
    // Cleared in both cases, since a full retained set covers the changes too.
    m_changedRetained.clear();
    size_t nTaken = 0;
    // Stops at the first payload that does not fit, so order is kept; a payload larger than the
    // whole budget stays at the front.
    while (!m_queue.empty() && nTaken + m_queue.front().strPayload.size() <= nByteBudget) {
        nTaken += m_queue.front().strPayload.size();
        m_nQueuedBytes -= m_queue.front().strPayload.size();
        messages.push_back(std::move(m_queue.front()));
        m_queue.pop_front();
    }
}

void CMqttOutbox::Wake()
{
    const uint64_t nOne = 1;
    // Adds one to the eventfd counter, which makes the descriptor readable until Take reads it.
    [[maybe_unused]] const ssize_t nWritten = write(m_nWakeFd, &nOne, sizeof nOne);
}
