#pragma once

#include "common/Pause.h"
#include "common/Prompt.h"
#include "link/LinkFrameHooks.h"
#include "link/LinkParts.h"
#include "link/StreamStarter.h"

// The Status command while connected: the unit takes new settings only with its streams
// stopped, so they stop while the dialog runs, and those it leaves checked start again.
// Refused while a recording runs, whose file would mix two sets of settings.
class CStatusCommand {
public:
    static constexpr const char* kStopAcquisitionFirstText =
        "Must stop acquisition\r\nbefore any modification.";
    // How long the unit takes to stop its streams before it takes new settings.
    static constexpr int kStopBeforeStatusMs = 500;

    CStatusCommand(const SLinkParts& parts, CPrompt& prompt, CPause& pause,
                   const SLinkFrameHooks& hooks, CStreamStarter& streamStarter);

    void Run();

private:
    SLinkParts m_parts;
    CPrompt& m_prompt;
    CPause& m_pause;
    const SLinkFrameHooks& m_hooks;
    CStreamStarter& m_streamStarter;
};
