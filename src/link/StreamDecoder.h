#pragma once

#include <array>
#include <cstdint>

#include "channel/DetectorChannel.h"
#include "channel/DeviceEvents.h"
#include "link/ByteSource.h"

// One pass of the sample stream: read what is queued, cut it into byte pairs, hand each pair
// to its channel. A pair is [01 hi6][00 lo6] for channel 1 and [11 hi6][1x lo6] for channel 2.
// A byte that cannot begin a pair which fits is skipped on its own, so a byte lost on the line
// costs only the sample it belonged to and the pairs after it are decoded again at once; each
// run of skipped bytes is one framing error, and every skipped byte is counted. Bytes at the
// end of a pass that the next bytes on the line decide about are carried in front of the next
// pass (a pair waits no longer than the line stays busy). The buffer is owned here so a pass
// allocates nothing.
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
    // At most a pair: channel 2's, held when its second byte might be the first of the next
    // pair.
    static constexpr uint32_t kMaxCarried = 2;

    int ReadSynchronous(CByteSource& source);
    int ReadQueued(CByteSource& source);
    void Decode(uint32_t nFilled);
    void CarryRest(uint32_t nFrom, uint32_t nFilled);
    void TakeHeldPair();
    void Skip();

    CDetectorChannel& m_channel1;
    CDetectorChannel& m_channel2;
    CDeviceEventSink& m_eventSink;
    std::array<uint8_t, kBufferSize> m_buffer{};
    std::array<uint8_t, kMaxCarried> m_carried{};
    uint32_t m_nCarried = 0;
    bool m_bInSkippedRun = false;  // the last byte looked at was skipped
};
