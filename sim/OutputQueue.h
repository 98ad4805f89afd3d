#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace kelvra {

// The bytes waiting to go out on the line, in order: replies and sample pairs. Each byte
// remembers whether it completes a sample of a channel, so that the count of samples sent
// counts exactly the pairs that reached the line in full.
class COutputQueue {
public:
    using CSampleCounts = std::array<uint64_t, 2>;

    void AppendText(std::string_view text);
    // completesChannel: 1 or 2 when this byte ends a good sample pair of that channel, else 0.
    void AppendByte(uint8_t byte, int completesChannel);

    size_t Size() const { return m_bytes.size() - m_nHead; }
    const uint8_t* Data() const { return m_bytes.data() + m_nHead; }
    // Removes the first count bytes (they went out) and says how many samples they completed.
    CSampleCounts Consume(size_t count);

private:
    std::vector<uint8_t> m_bytes;
    std::vector<uint8_t> m_completes;
    size_t m_nHead = 0;
};

}  // namespace kelvra
