#include "sim/OutputQueue.h"

#include <algorithm>

namespace kelvra {

void COutputQueue::AppendText(std::string_view text)
{
    for (char c : text) {
        AppendByte(static_cast<uint8_t>(c), 0);
    }
}

void COutputQueue::AppendByte(uint8_t byte, int completesChannel)
{
    m_bytes.push_back(byte);
    m_completes.push_back(static_cast<uint8_t>(completesChannel));
}

COutputQueue::CSampleCounts COutputQueue::Consume(size_t count)
{
    count = std::min(count, Size());
    CSampleCounts samples{};
    for (size_t i = m_nHead; i < m_nHead + count; ++i) {
        if (m_completes[i] != 0) {
            ++samples[m_completes[i] - 1];
        }
    }
    m_nHead += count;
    // Move the unsent rest to the front once the sent part outweighs it, so the storage stays
    // bounded without copying on every write.
    if (m_nHead > Size()) {
        m_bytes.erase(m_bytes.begin(), m_bytes.begin() + static_cast<std::ptrdiff_t>(m_nHead));
        m_completes.erase(m_completes.begin(),
                          m_completes.begin() + static_cast<std::ptrdiff_t>(m_nHead));
        m_nHead = 0;
    }
    return samples;
}

}  // namespace kelvra
