/*
 * Keeps one optional queue per channel, channel n at index n - 1. A queue exists only after its
 * first Collect; from then on Offer and CountLost reach it. Calls for a channel that is not
 * collecting, or lies outside 1 to kChannels, do nothing. Clear swaps each existing queue for a
 * new empty one of the same capacity.
 */
#include "remote/PointCollection.h"

CPointCollection::CPointCollection(size_t nQueueCapacity) : m_nQueueCapacity(nQueueCapacity) {}

bool CPointCollection::IsCollecting(int nChannel) const
{
    return IsChannel(nChannel) && m_queues[nChannel - 1].has_value();
}

CPointQueue& CPointCollection::Collect(int nChannel)
{
    // at() throws std::out_of_range for a channel outside 1 to kChannels, where the other methods
    // ignore it.
    std::optional<CPointQueue>& queue = m_queues.at(nChannel - 1);
    if (!queue) {
        queue.emplace(m_nQueueCapacity);
    }
    return *queue;
}

void CPointCollection::Offer(int nChannel, const CPointQueue::SPoint* pFirst, size_t nCount)
{
    if (IsCollecting(nChannel)) {
        m_queues[nChannel - 1]->Offer(pFirst, nCount);
    }
}

void CPointCollection::CountLost(int nChannel, uint64_t nCount)
{
    if (IsCollecting(nChannel)) {
        m_queues[nChannel - 1]->CountLost(nCount);
    }
}

void CPointCollection::Clear()
{
    for (std::optional<CPointQueue>& queue : m_queues) {
        if (queue) {
            queue.emplace(m_nQueueCapacity);
        }
    }
}
