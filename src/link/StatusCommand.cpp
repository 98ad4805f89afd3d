/*
 * Runs the Status dialog with both streams stopped. The bracket stops channels 1 and 2 and waits;
 * the dialog returns the new mode and the checked channels. When the bracket goes out of scope,
 * only the channels the stream starter marks start again.
 */
#include "link/StatusCommand.h"

#include "link/StreamBracket.h"

CStatusCommand::CStatusCommand(const SLinkParts& parts, CPrompt& prompt, CPause& pause,
                               const SLinkFrameHooks& hooks, CStreamStarter& streamStarter)
    : m_parts(parts),
      m_prompt(prompt),
      m_pause(pause),
      m_hooks(hooks),
      m_streamStarter(streamStarter)
{
}

void CStatusCommand::Run()
{
    if (!m_parts.port.IsOpen()) {
        return;
    }
    if (m_parts.channel1.IsAcquiring() || m_parts.channel2.IsAcquiring()) {
        m_prompt.Warning(kStopAcquisitionFirstText);
        return;
    }
    CStreamBracket streams(m_parts.port, m_pause,
                           {m_parts.channel1.m_nChannel, m_parts.channel2.m_nChannel},
                           {.nAfterStopsMs = kStopBeforeStatusMs});
    CLinkState& state = m_parts.state;
    // The dialog opens on the current mode, and its choice replaces that mode.
    const SStatusChoice choice = m_hooks.runStatus(state.m_bSynchronous.load());
    state.m_bSynchronous = choice.bSynchronous;
    streams.RestartOnly(
        m_streamStarter.MarkStreams({choice.bChannel1Checked, choice.bChannel2Checked}));
}
