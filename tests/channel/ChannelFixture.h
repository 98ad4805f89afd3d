#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string_view>

#include "channel/DetectorChannel.h"
#include "channel/DeviceEvents.h"
#include "channel/HistogramScrollCounter.h"
#include "support/ManualClock.h"

// Writes into a head record's byte image the way the unit lays fields out: little-endian at a
// byte offset, texts with their NUL.
inline void PutBytes(CHeadRecord& record, int nOffset, uint32_t value, int nSize)
{
    for (int n = 0; n < nSize; ++n, value >>= 8) {
        const int nByte = nOffset + n;
        uint16_t& word = record.m_connector[nByte / 2];
        word = nByte % 2 == 0 ? static_cast<uint16_t>((word & 0xFF00) | (value & 0xFF))
                              : static_cast<uint16_t>((word & 0x00FF) | (value & 0xFF) << 8);
    }
}
inline void PutInt8(CHeadRecord& r, int nOffset, int v)
{
    PutBytes(r, nOffset, uint32_t(v), 1);
}
inline void PutInt16(CHeadRecord& r, int nOffset, int v)
{
    PutBytes(r, nOffset, uint32_t(v), 2);
}
inline void PutInt32(CHeadRecord& r, int nOffset, int v)
{
    PutBytes(r, nOffset, uint32_t(v), 4);
}
inline void PutFloat(CHeadRecord& r, int nOffset, float v)
{
    PutBytes(r, nOffset, std::bit_cast<uint32_t>(v), 4);
}
inline void PutText(CHeadRecord& r, int nOffset, std::string_view text)
{
    for (char c : text) {
        PutInt8(r, nOffset++, static_cast<unsigned char>(c));
    }
    PutInt8(r, nOffset, 0);
}

constexpr int kTypeOffset = 8;
constexpr int kOneWattRow = 24;  // full scale 1 (W or J)

// A channel on a hand-driven clock with its own histogram scroll counter and an event
// mailbox, so tests see exactly what one sample does.
class ChannelTest : public ::testing::Test {
protected:
    // The channel is built when the clock reads dStartMs, as if the program started then.
    explicit ChannelTest(double dStartMs = 0.0) : m_clock(dStartMs)
    {
        m_channel.SetEventSink(&m_events);
    }

    void UseHead(CDetectorChannel& channel, int nType, int nScale = kOneWattRow)
    {
        PutInt32(channel, kTypeOffset, nType);
        channel.m_nScale = nScale;
    }
    void UseHead(int nType, int nScale = kOneWattRow) { UseHead(m_channel, nType, nScale); }

    static void Feed(CDetectorChannel& channel, int nRaw)
    {
        channel.AddSample(static_cast<uint8_t>(nRaw >> 6), static_cast<uint8_t>(nRaw & 63));
    }
    void Feed(int nRaw) { Feed(m_channel, nRaw); }

    uint32_t Events(EDeviceEvent event) const { return m_events.Count(event); }

    CManualClock m_clock;
    CHistogramScrollCounter m_scroll;
    CDeviceEventMailbox m_events;
    CDetectorChannel m_channel{1, m_clock, m_scroll};
};

// Head types by what their samples are.
constexpr int kPowerHead = 3005;
constexpr int kEnergyHead = 3004;
