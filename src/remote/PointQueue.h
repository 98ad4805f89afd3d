#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "remote/RemoteInstrument.h"

// The points of one channel that one client has not fetched yet, oldest first, at most its
// capacity. When full, the newest points are the ones dropped: what is queued stays one
// unbroken run that continues where the client's last fetch ended, and the loss shows as one
// gap in the sequence numbers after it. The points dropped since the client last took some
// make one overflow episode, counted so that it can be told once.
class CPointQueue {
public:
    using SPoint = CRemoteInstrument::SPoint;

    static constexpr size_t kDefaultCapacity = 262144;

    explicit CPointQueue(size_t nCapacity = kDefaultCapacity);

    void Offer(const SPoint* pFirst, size_t nCount);
    // Points lost before they reached the queue (the program could not hand them on in time):
    // told with the queue's own overflow.
    void CountLost(uint64_t nCount) { m_nLost += nCount; }
    // Up to nMost of the oldest points, taken out.
    std::vector<SPoint> Take(size_t nMost);
    // The points dropped since the last call, and the episode ends.
    uint64_t TakeLostCount();

    size_t Size() const { return m_points.size(); }
    size_t Capacity() const { return m_nCapacity; }

private:
    size_t m_nCapacity;
    std::deque<SPoint> m_points;
    uint64_t m_nLost = 0;
};
