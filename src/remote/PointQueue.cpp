/*
 * Holds the points in a deque no longer than m_nCapacity. Offer appends what fits and adds the
 * rest to m_nLost, as CountLost does. Take removes the oldest points, and TakeLostCount reads the
 * lost count and zeroes it.
 */
#include "remote/PointQueue.h"

#include <algorithm>

CPointQueue::CPointQueue(size_t nCapacity) : m_nCapacity(nCapacity) {}

void CPointQueue::Offer(const SPoint* pFirst, size_t nCount)
{
    // Only Offer adds points and never past capacity, so the room cannot wrap; e.g. capacity 10,
    // holding 8, five offered: 2 taken, 3 lost.
    const size_t nTaken = std::min(nCount, m_nCapacity - m_points.size());
    m_points.insert(m_points.end(), pFirst, pFirst + nTaken);
    m_nLost += nCount - nTaken;
}

std::vector<CPointQueue::SPoint> CPointQueue::Take(size_t nMost)
{
    const size_t nTaken = std::min(nMost, m_points.size());
    std::vector<SPoint> taken(m_points.begin(), m_points.begin() + nTaken);
    m_points.erase(m_points.begin(), m_points.begin() + nTaken);
    return taken;
}

uint64_t CPointQueue::TakeLostCount()
{
    const uint64_t nLost = m_nLost;
    m_nLost = 0;
    return nLost;
}
