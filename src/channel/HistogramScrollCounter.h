#pragma once

#include <atomic>

// Counts the in-range energy samples of both channels together: the 3D histogram of the
// channel whose sample makes the count pass 500 scrolls by one row (so every 501 samples).
// The program has one, shared by both channels; tests give their channels their own.
class CHistogramScrollCounter {
public:
    static constexpr int kSamplesBeforeScroll = 500;

    // Counts one sample; true when the receiving channel's matrix must scroll now.
    bool CountSample()
    {
        if (m_nCount.fetch_add(1, std::memory_order_relaxed) + 1 > kSamplesBeforeScroll) {
            m_nCount.store(0, std::memory_order_relaxed);
            return true;
        }
        return false;
    }
    void Reset() { m_nCount.store(0, std::memory_order_relaxed); }
    int Count() const { return m_nCount.load(std::memory_order_relaxed); }

    static CHistogramScrollCounter& ProgramCounter()
    {
        static CHistogramScrollCounter counter;
        return counter;
    }

private:
    std::atomic<int> m_nCount{0};
};
