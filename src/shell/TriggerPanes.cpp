/*
 * Holds the two trigger panes' texts and the time of each pane's last event. Apply sets them from
 * stream events, Expire empties the stale ones, and Clear empties both without touching the times.
 */
#include "shell/TriggerPanes.h"

#include "resources/Resource.h"

void CTriggerPanes::Apply(EDeviceEvent event, uint32_t dwNow)
{
    switch (event) {
        case EDeviceEvent::Sample1:
            m_dwTrig1Time = dwNow;
            m_strPane1 = Resource::kTrigger1Text;
            break;
        case EDeviceEvent::Sample2:
            m_dwTrig2Time = dwNow;
            m_strPane2 = Resource::kTrigger2Text;
            break;
        // Sets both texts but renews only the second pane's time.
        case EDeviceEvent::FramingError:
            m_dwTrig2Time = dwNow;
            m_strPane1 = Resource::kFramingError1Text;
            m_strPane2 = Resource::kFramingError2Text;
            break;
        default:
            break;
    }
}

void CTriggerPanes::Expire(uint32_t dwNow)
{
    // Unsigned differences stay right across the wrap of the tick counter.
    if (dwNow - m_dwTrig1Time > kShowMs) {
        // The test is strictly greater: with an event at 500, a check at 1500 keeps the text and a
        // check at 1501 empties it.
        m_strPane1.clear();
    }
    if (dwNow - m_dwTrig2Time > kShowMs) {
        m_strPane2.clear();
    }
}

void CTriggerPanes::Clear()
{
    m_strPane1.clear();
    m_strPane2.clear();
}
