#pragma once

#include <atomic>

#include "channel/DeviceEvents.h"

// Where a channel reports to the main window. The sink is set and cleared by the UI thread
// while the reader thread posts, so it is held atomically; without a sink nothing is posted.
class CChannelEvents {
public:
    explicit CChannelEvents(int nChannel) : m_nChannel(nChannel) {}

    void SetEventSink(CDeviceEventSink* pSink) { m_pSink.store(pSink, std::memory_order_release); }

    void PostSample() const
    {
        Post(m_nChannel == 2 ? EDeviceEvent::Sample2 : EDeviceEvent::Sample1);
    }
    void PostRecordingFailed() const
    {
        Post(m_nChannel == 2 ? EDeviceEvent::RecordingFailed2 : EDeviceEvent::RecordingFailed1);
    }

private:
    void Post(EDeviceEvent event) const
    {
        if (CDeviceEventSink* pSink = m_pSink.load(std::memory_order_acquire)) {
            pSink->Post(event);
        }
    }

    const int m_nChannel;
    std::atomic<CDeviceEventSink*> m_pSink{nullptr};
};
