#include "sim/PairFramer.h"

namespace kelvra {

namespace {

constexpr uint8_t kSixBits = 0x3F;
constexpr uint8_t kChannel1First = 0x40;   // 01xxxxxx
constexpr uint8_t kChannel1Second = 0x00;  // 00xxxxxx
constexpr uint8_t kChannel2First = 0xC0;   // 11xxxxxx
constexpr uint8_t kChannel2Second = 0x80;  // 1xxxxxxx
// A bad pair takes the other channel's second byte: it fits neither channel, still takes two
// bytes (so the pairs after it stay aligned) and its second byte cannot pass for a first.
constexpr uint8_t kChannel1BadSecond = kChannel2Second;
constexpr uint8_t kChannel2BadSecond = kChannel1Second;

}  // namespace

void CPairFramer::SetFaults(int badPairEvery, int dropByteEvery)
{
    m_nBadPairEvery = badPairEvery;
    m_nDropByteEvery = dropByteEvery;
}

void CPairFramer::Append(COutputQueue& queue, int channel, uint16_t raw)
{
    ++m_nPairs;
    const bool first = channel == 1;
    const uint8_t high = static_cast<uint8_t>((raw >> 6) & kSixBits);
    const uint8_t low = static_cast<uint8_t>(raw & kSixBits);
    queue.AppendByte((first ? kChannel1First : kChannel2First) | high, 0);
    if (IsNth(m_nPairs, m_nDropByteEvery)) {
        return;
    }
    if (IsNth(m_nPairs, m_nBadPairEvery)) {
        queue.AppendByte((first ? kChannel1BadSecond : kChannel2BadSecond) | low, 0);
        return;
    }
    queue.AppendByte((first ? kChannel1Second : kChannel2Second) | low, channel);
}

}  // namespace kelvra
