#pragma once

#include <cstdint>

#include "channel/DetectorChannel.h"
#include "channel/DeviceEvents.h"
#include "support/ManualClock.h"
#include "support/TestHead.h"

// Two real channels with a supported head plugged in, so they take every sample they are
// given, both posting to one mailbox (as the main window's would).
struct CTestChannels {
    CTestChannels()
    {
        for (CDetectorChannel* pChannel : {&m_channel1, &m_channel2}) {
            constexpr int32_t kThermalBroadband = 2;
            CTestHead(kThermalBroadband).PlugInto(*pChannel);
            pChannel->SetEventSink(&m_mailbox);
        }
    }

    CManualClock m_clock;
    CHistogramScrollCounter m_scroll;
    CDetectorChannel m_channel1{1, m_clock, m_scroll};
    CDetectorChannel m_channel2{2, m_clock, m_scroll};
    CDeviceEventMailbox m_mailbox;
};
