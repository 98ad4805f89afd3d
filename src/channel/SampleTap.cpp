#include "channel/SampleTap.h"

void CSampleTap::SetEnabled(bool bEnabled)
{
    if (bEnabled == IsEnabled()) {
        return;
    }
    if (bEnabled) {
        if (!m_pRing) {
            m_pRing = std::make_unique<SEntry[]>(kCapacity);
        }
        // Old samples are no one's now; the reader is not writing while the tap is off,
        // apart from a sample begun as it was switched off, which is as good as a new one.
        m_nRead.store(m_nWritten.load(std::memory_order_acquire), std::memory_order_release);
        m_nDropped.store(0, std::memory_order_relaxed);
    }
    // Release: the reader that sees the tap on sees the ring.
    m_bEnabled.store(bEnabled, std::memory_order_release);
}

void CSampleTap::Push(double dTime, double dValue, bool bOutOfRange)
{
    // Pairs with the release in SetEnabled: IsEnabled's relaxed load saw it on.
    std::atomic_thread_fence(std::memory_order_acquire);
    const uint64_t nSequence = m_nSequence++;
    const uint64_t nWritten = m_nWritten.load(std::memory_order_relaxed);
    if (nWritten - m_nRead.load(std::memory_order_acquire) >= kCapacity) {
        m_nDropped.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    m_pRing[nWritten & kMask] = {nSequence, dTime, dValue, bOutOfRange};
    m_nWritten.store(nWritten + 1, std::memory_order_release);
}

void CSampleTap::Drain(std::vector<SEntry>& entries)
{
    if (!m_pRing) {
        return;
    }
    const uint64_t nWritten = m_nWritten.load(std::memory_order_acquire);
    uint64_t nRead = m_nRead.load(std::memory_order_relaxed);
    for (; nRead != nWritten; ++nRead) {
        entries.push_back(m_pRing[nRead & kMask]);
    }
    m_nRead.store(nRead, std::memory_order_release);
}
