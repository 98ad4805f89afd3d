#pragma once

#include <cstdint>
#include <functional>

#include "shell/DeviceEventReader.h"

class CPrompt;
class CTriggerPanes;

// Takes the events the reader thread and the channels posted since the last status tick and
// hands each to what shows it: the stream's events to the trigger panes, a lost link to the
// window, a failed recording ends and is told of.
class CDeviceEventDispatch {
public:
    CDeviceEventDispatch(const CDeviceEventMailbox& mailbox, CTriggerPanes& triggerPanes,
                         CPrompt& prompt, std::function<void()> onLinkLost)
        : m_newEvents(mailbox),
          m_triggerPanes(triggerPanes),
          m_prompt(prompt),
          m_onLinkLost(std::move(onLinkLost))
    {
    }

    void ShowStreamEvents(uint32_t dwNow);
    // Notices, never modal boxes: this runs in the status timer's slot, and Qt fires no timer
    // again while its slot runs, so a box waiting for OK here would stop the status bar and
    // the search for a lost unit until someone came.
    void HandleNotices();

private:
    CDeviceEventReader m_newEvents;
    CTriggerPanes& m_triggerPanes;
    CPrompt& m_prompt;
    std::function<void()> m_onLinkLost;
};
