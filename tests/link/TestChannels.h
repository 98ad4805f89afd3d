#pragma once

#include <cstdint>

#include "channel/DetectorChannel.h"
#include "channel/DeviceEvents.h"
#include "support/ManualClock.h"

// Two real channels with a supported head plugged in, so they take every sample they are
// given, both posting to one mailbox (as the main window's would).
struct CTestChannels {
    CTestChannels()
    {
        for (CDetectorChannel* pChannel : {&m_channel1, &m_channel2}) {
            constexpr uint16_t kThermalPowerType = 2;
            pChannel->m_connector[4] = kThermalPowerType;
            pChannel->m_connector[5] = 0;
            pChannel->m_bActive = 1;
            pChannel->SetEventSink(&m_mailbox);
        }
    }

    CManualClock m_clock;
    CHistogramScrollCounter m_scroll;
    CDetectorChannel m_channel1{1, m_clock, m_scroll};
    CDetectorChannel m_channel2{2, m_clock, m_scroll};
    CDeviceEventMailbox m_mailbox;
};
