#include "link/StreamDecoder.h"

#include <algorithm>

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

bool IsChannel1Pair(uint8_t b0, uint8_t b1)
{
    return (b0 & kTopBits) == kFirstOfChannel1 && (b1 & kTopBits) == kSecondOfChannel1;
}

bool IsChannel2Pair(uint8_t b0, uint8_t b1)
{
    return (b0 & kTopBits) == kFirstOfChannel2 && (b1 & kBit7) != 0;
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
    // Carried bytes come first on the line, whichever way this pass reads.
    const int nRead = bSynchronous ? ReadSynchronous(source) : ReadQueued(source);
    // A failed or empty read keeps a carried byte for the next pass: decoding it against the
    // zero-filled buffer would make up a sample. A pair held for the byte after it stands
    // alone when the line has gone quiet.
    if (nRead == 0 && m_nCarried == kMaxCarried) {
        TakeHeldPair();
    }
    if (nRead <= 0) {
        return nRead;
    }
    std::copy_n(m_carried.begin(), m_nCarried, m_buffer.begin());
    const uint32_t nFilled = m_nCarried + static_cast<uint32_t>(nRead);
    m_nCarried = 0;
    Decode(nFilled);
    return nRead;
}

int CStreamDecoder::ReadSynchronous(CByteSource& source)
{
    const uint32_t nWanted = kSynchronousPassBytes - m_nCarried;
    if (source.QueuedBytes() < nWanted) {
        return 0;
    }
    return source.ReadData(m_buffer.data() + m_nCarried, nWanted);
}

int CStreamDecoder::ReadQueued(CByteSource& source)
{
    const uint32_t nQueued = source.QueuedBytes();
    if (nQueued == 0) {
        return 0;
    }
    // Whatever does not fit stays queued for the next pass.
    const uint32_t nSpace = kBufferSize - m_nCarried;
    return source.ReadData(m_buffer.data() + m_nCarried, std::min(nQueued, nSpace));
}

void CStreamDecoder::Decode(uint32_t nFilled)
{
    uint32_t i = 0;
    while (i + 1 < nFilled) {
        const uint8_t b0 = m_buffer[i];
        const uint8_t b1 = m_buffer[i + 1];
        bool bPair = false;
        if (IsChannel1Pair(b0, b1)) {
            m_channel1.AddSample(b0 & kLow6, b1 & kLow6);
            bPair = true;
        } else if (IsChannel2Pair(b0, b1)) {
            // A second byte with bit 6 set may just as well be the first byte of the next
            // pair, this first byte having lost its partner. It is taken as a pair only when
            // the byte after it can begin one: a sample lost is better than one made up.
            if ((b1 & kTopBits) == kFirstOfChannel2) {
                if (i + 2 == nFilled) {
                    break;  // the next byte on the line decides
                }
                bPair = IsFirstByte(m_buffer[i + 2]);
            } else {
                bPair = true;
            }
            if (bPair) {
                m_channel2.AddSample(b0 & kLow6, b1 & kLow6);
            }
        }
        if (bPair) {
            m_bInSkippedRun = false;
            i += 2;
        } else {
            Skip();
            ++i;
        }
    }
    CarryRest(i, nFilled);
    m_channel1.UpdateFrequency();
    m_channel2.UpdateFrequency();
}

// What is left waits for the bytes after it in the next pass, if it can begin a pair.
void CStreamDecoder::CarryRest(uint32_t nFrom, uint32_t nFilled)
{
    if (nFrom < nFilled && !IsFirstByte(m_buffer[nFrom])) {
        Skip();
        ++nFrom;
    }
    m_nCarried = nFilled - nFrom;
    std::copy_n(m_buffer.begin() + nFrom, m_nCarried, m_carried.begin());
}

void CStreamDecoder::TakeHeldPair()
{
    m_channel2.AddSample(m_carried[0] & kLow6, m_carried[1] & kLow6);
    m_nCarried = 0;
    m_bInSkippedRun = false;
    m_channel1.UpdateFrequency();
    m_channel2.UpdateFrequency();
}

// A run of skipped bytes, in one pass or across the end of one, is one framing error.
void CStreamDecoder::Skip()
{
    m_eventSink.Post(EDeviceEvent::SkippedByte);
    if (!m_bInSkippedRun) {
        m_eventSink.Post(EDeviceEvent::FramingError);
        m_bInSkippedRun = true;
    }
}
