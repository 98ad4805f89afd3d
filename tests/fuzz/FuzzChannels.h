#pragma once

#include "channel/DetectorChannel.h"
#include "channel/DeviceEvents.h"
#include "channel/HistogramScrollCounter.h"
#include "support/ManualClock.h"
#include "support/TestHead.h"

// The two channels of the program as a fuzz target feeds them: an energy head on channel 1
// and a power head on channel 2, each running its sample periods without a file, on a clock
// that only moves when the target says so.
struct CFuzzChannels {
    CFuzzChannels()
    {
        CTestHead(kEnergyHead).PlugInto(m_channel1);
        CTestHead(kPowerHead).PlugInto(m_channel2);
        for (CDetectorChannel* pChannel : {&m_channel1, &m_channel2}) {
            pChannel->SetEventSink(&m_mailbox);
            pChannel->StartAcquisition();
        }
    }

    CManualClock m_clock;
    CHistogramScrollCounter m_scroll;
    CDeviceEventMailbox m_mailbox;
    CDetectorChannel m_channel1{1, m_clock, m_scroll};
    CDetectorChannel m_channel2{2, m_clock, m_scroll};
};
