#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "channel/DetectorChannel.h"
#include "channel/DeviceEvents.h"
#include "channel/HistogramScrollCounter.h"
#include "support/ManualClock.h"
#include "support/TestHead.h"

// A channel on a hand-driven clock with its own histogram scroll counter and an event
// mailbox, so tests see exactly what one sample does.
class ChannelTest : public ::testing::Test {
protected:
    // The channel is built when the clock reads dStartMs, as if the program started then.
    explicit ChannelTest(double dStartMs = 0.0) : m_clock(dStartMs)
    {
        m_channel.SetEventSink(&m_events);
    }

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
