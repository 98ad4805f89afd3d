#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "session/DeviceEventReader.h"

class CPrompt;

// What shows the stream's events as they come (the window's trigger panes).
class CStreamEventView {
public:
    virtual ~CStreamEventView() = default;
    // One of the stream's events (a sample of a channel, a framing error) came at dwNow.
    virtual void Apply(EDeviceEvent event, uint32_t dwNow) = 0;
};

// Takes the events the reader thread and the channels posted since the last status tick and
// hands each to what deals with it: the stream's events to what shows them, a lost link to
// the search, a failed recording ends and is told of.
class CDeviceEventDispatch {
public:
    CDeviceEventDispatch(const CDeviceEventMailbox& mailbox, CPrompt& prompt,
                         std::function<void()> onLinkLost)
        : m_newEvents(mailbox), m_prompt(prompt), m_onLinkLost(std::move(onLinkLost))
    {
    }

    void ShowStreamEvents(uint32_t dwNow, CStreamEventView& view);
    // Notices, never modal boxes: this runs in the status timer's slot, and Qt fires no timer
    // again while its slot runs, so a box waiting for OK here would stop the status bar and
    // the search for a lost unit until someone came.
    void HandleNotices();

private:
    CDeviceEventReader m_newEvents;
    CPrompt& m_prompt;
    std::function<void()> m_onLinkLost;
};
