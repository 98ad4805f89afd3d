#pragma once

#include <atomic>

#include "channel/DetectorChannel.h"
#include "channel/DeviceEvents.h"
#include "link/ComAccess.h"

// Everything the reader thread works with. The flags belong to whoever starts the reader
// (the main window) and are polled once per pass.
struct CReaderContext {
    ComAccess& m_port;
    CDetectorChannel& m_channel1;
    CDetectorChannel& m_channel2;
    CDeviceEventSink& m_eventSink;           // framing errors and the loss of the link
    const std::atomic<int>& m_bClosing;      // the window is closing: stop
    const std::atomic<int>& m_bSynchronous;  // read exactly one sample of each channel per pass
};
