#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "remote/PointQueue.h"

// One connection's point queues, one per channel. A channel's queue exists from the client's
// first request for its points on: a client that never asks for points costs the server
// nothing, and one that asks gets every point from that moment on.
class CPointCollection {
public:
    static constexpr int kChannels = 2;

    explicit CPointCollection(size_t nQueueCapacity = CPointQueue::kDefaultCapacity);

    bool IsCollecting(int nChannel) const;
    // The channel's queue, collecting from now on if it was not yet.
    CPointQueue& Collect(int nChannel);
    // Nothing happens for a channel that is not collecting.
    void Offer(int nChannel, const CPointQueue::SPoint* pFirst, size_t nCount);
    void CountLost(int nChannel, uint64_t nCount);
    // Every queued point and loss forgotten; the channels collecting go on collecting.
    void Clear();

private:
    static bool IsChannel(int nChannel) { return nChannel >= 1 && nChannel <= kChannels; }

    size_t m_nQueueCapacity;
    std::array<std::optional<CPointQueue>, kChannels> m_queues;
};
