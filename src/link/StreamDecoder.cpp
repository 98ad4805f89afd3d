#include "link/StreamDecoder.h"

namespace {

constexpr uint8_t kTopBits = 0xC0;
constexpr uint8_t kBit7 = 0x80;
constexpr uint8_t kLow6 = 0x3F;
constexpr uint8_t kFirstOfChannel1 = 0x40;
constexpr uint8_t kFirstOfChannel2 = 0xC0;
constexpr uint8_t kSecondOfChannel1 = 0x00;

bool IsFirstByte(uint8_t b)
{
    return (b & kTopBits) == kFirstOfChannel1 || (b & kTopBits) == kFirstOfChannel2;
}

}  // namespace

CStreamDecoder::CStreamDecoder(CDetectorChannel& channel1, CDetectorChannel& channel2,
                               CDeviceEventSink& eventSink)
    : m_channel1(channel1), m_channel2(channel2), m_eventSink(eventSink)
{
}

int CStreamDecoder::RunPass(CByteSource& source, bool bSynchronous)
{
    m_buffer.fill(0);
    if (bSynchronous) {
        // A pending carry waits for a normal pass; it does not belong to this pair of samples.
        const int nRead = ReadSynchronous(source);
        Decode(nRead);
        return nRead;
    }
    const uint32_t nOffset = m_bCarryPending ? 1 : 0;
    const int nRead = ReadQueued(source, nOffset);
    // A failed or empty read keeps the carry for the next pass: decoding it against the
    // zero-filled buffer would make up a sample.
    if (nRead <= 0) {
        return nRead;
    }
    if (m_bCarryPending) {
        m_buffer[0] = m_carry;
        m_bCarryPending = false;
    }
    Decode(static_cast<int>(nOffset) + nRead);
    return nRead;
}

int CStreamDecoder::ReadSynchronous(CByteSource& source)
{
    if (source.QueuedBytes() < kSynchronousPassBytes) {
        return 0;
    }
    return source.ReadData(m_buffer.data(), kSynchronousPassBytes);
}

int CStreamDecoder::ReadQueued(CByteSource& source, uint32_t nOffset)
{
    const uint32_t nQueued = source.QueuedBytes();
    if (nQueued == 0) {
        return 0;
    }
    // Whatever does not fit stays queued for the next pass.
    const uint32_t nSpace = kBufferSize - nOffset;
    return source.ReadData(m_buffer.data() + nOffset, nQueued < nSpace ? nQueued : nSpace);
}

void CStreamDecoder::Decode(int nFilled)
{
    // A single byte with nothing carried in front of it cannot be placed: it is dropped.
    if (nFilled < 2) {
        return;
    }
    // A pass that starts inside a pair skips the stray second byte and realigns.
    const int nStart = IsFirstByte(m_buffer[0]) ? 0 : 1;
    int nEnd = nFilled;
    if ((nEnd - nStart) % 2 != 0) {
        m_carry = m_buffer[nEnd - 1];
        m_bCarryPending = true;
        --nEnd;
    }
    // No resynchronisation inside a pass: after a lost byte the next pass realigns.
    for (int i = nStart; i < nEnd - 1; i += 2) {
        DecodePair(m_buffer[i], m_buffer[i + 1]);
    }
    m_channel1.UpdateFrequency();
    m_channel2.UpdateFrequency();
}

void CStreamDecoder::DecodePair(uint8_t b0, uint8_t b1)
{
    if ((b0 & kTopBits) == kFirstOfChannel2 && (b1 & kBit7) != 0) {
        m_channel2.AddSample(b0 & kLow6, b1 & kLow6);
    } else if ((b0 & kTopBits) == kFirstOfChannel1 && (b1 & kTopBits) == kSecondOfChannel1) {
        m_channel1.AddSample(b0 & kLow6, b1 & kLow6);
    } else {
        m_eventSink.Post(EDeviceEvent::FramingError);
    }
}
