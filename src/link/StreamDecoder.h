#pragma once

#include <array>
#include <cstdint>

#include "channel/DetectorChannel.h"
#include "channel/DeviceEvents.h"
#include "link/ByteSource.h"

// One pass of the sample stream: read what is queued, cut it into byte pairs, hand each pair
// to its channel. A pair is [01 hi6][00 lo6] for channel 1 and [11 hi6][1x lo6] for channel 2;
// anything else is a framing error. A byte left without a partner at the end of a pass is
// carried in front of the next one. The buffer is owned here so a pass allocates nothing.
class CStreamDecoder {
public:
    static constexpr uint32_t kBufferSize = 8192;
    // In synchronous acquisition a pass takes exactly one sample of each channel.
    static constexpr uint32_t kSynchronousPassBytes = 4;

    CStreamDecoder(CDetectorChannel& channel1, CDetectorChannel& channel2,
                   CDeviceEventSink& eventSink);

    // Returns the number of bytes taken from the source: 0 when nothing was waiting (or not
    // enough for a synchronous pass), -1 when the read failed.
    int RunPass(CByteSource& source, bool bSynchronous);

private:
    int ReadSynchronous(CByteSource& source);
    int ReadQueued(CByteSource& source, uint32_t nOffset);
    void Decode(int nFilled);
    void DecodePair(uint8_t b0, uint8_t b1);

    CDetectorChannel& m_channel1;
    CDetectorChannel& m_channel2;
    CDeviceEventSink& m_eventSink;
    std::array<uint8_t, kBufferSize> m_buffer{};
    uint8_t m_carry = 0;
    bool m_bCarryPending = false;
};
