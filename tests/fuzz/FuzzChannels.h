#pragma once

#include <cstdint>

#include "channel/DetectorChannel.h"
#include "channel/DeviceEvents.h"
#include "channel/HistogramScrollCounter.h"
#include "support/ManualClock.h"

// The two channels of the program as a fuzz target feeds them: an energy head on channel 1
// and a power head on channel 2, each running its sample periods without a file, on a clock
// that only moves when the target says so.
struct CFuzzChannels {
    CFuzzChannels()
    {
        Plug(m_channel1, kEnergyHead);
        Plug(m_channel2, kPowerHead);
    }

    static constexpr uint16_t kEnergyHead = 3004;
    static constexpr uint16_t kPowerHead = 3005;
    static constexpr int kOneUnitRow = 24;

    void Plug(CDetectorChannel& channel, uint16_t nType)
    {
        channel.m_connector[4] = nType;
        channel.m_connector[5] = 0;
        channel.m_bActive = 1;
        channel.m_nScale = kOneUnitRow;
        channel.SetEventSink(&m_mailbox);
        channel.StartAcquisition();
    }

    CManualClock m_clock;
    CHistogramScrollCounter m_scroll;
    CDeviceEventMailbox m_mailbox;
    CDetectorChannel m_channel1{1, m_clock, m_scroll};
    CDetectorChannel m_channel2{2, m_clock, m_scroll};
};
