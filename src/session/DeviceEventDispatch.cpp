#include "session/DeviceEventDispatch.h"

#include "channel/DetectorChannel.h"
#include "common/Prompt.h"
#include "resources/Resource.h"

using namespace Resource;

void CDeviceEventDispatch::ShowStreamEvents(uint32_t dwNow, CStreamEventView& view)
{
    // A framing error last: a tick with bad pairs shows "!TRIG1" and "!TRIG2" even when good
    // samples came in it too, or a noisy stream would never show its errors at all.
    for (EDeviceEvent event :
         {EDeviceEvent::Sample1, EDeviceEvent::Sample2, EDeviceEvent::FramingError}) {
        if (m_newEvents.TakeNew(event) > 0) {
            view.Apply(event, dwNow);
        }
    }
}

void CDeviceEventDispatch::HandleNotices()
{
    if (m_newEvents.TakeNew(EDeviceEvent::LinkLost) > 0) {
        m_onLinkLost();
    }
    struct SRecordingFailure {
        EDeviceEvent event;
        CDetectorChannel& channel;
        const char* pszText;
    };
    for (const SRecordingFailure& failure :
         {SRecordingFailure{EDeviceEvent::RecordingFailed1, theChannel1, kRecordingFailed1Text},
          SRecordingFailure{EDeviceEvent::RecordingFailed2, theChannel2, kRecordingFailed2Text}}) {
        if (m_newEvents.TakeNew(failure.event) > 0) {
            failure.channel.StopFailedAcquisition();
            m_prompt.ErrorNotice(failure.pszText);
        }
    }
}
