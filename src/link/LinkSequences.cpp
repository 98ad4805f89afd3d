/*
 * Builds the link's collaborators and carries out disconnect, reset and the version query. Members
 * are built in declaration order, so the exchange, status reader, stream starter and retry policy
 * exist before the connect, reconnect and status sequences that are handed them.
 */
#include "link/LinkSequences.h"

#include <utility>

#include "link/UnitCommands.h"

namespace {
// How long the unit takes to reset.
constexpr int kResetPauseMs = 500;
}  // namespace

// The sequences get m_hooks, the stored copy, because the hooks parameter has already been moved
// from.
CLinkSequences::CLinkSequences(SLinkParts parts, CPrompt& prompt, CPause& pause, SFrameHooks hooks,
                               std::string strCommandLinePort, const CClock& clock)
    : m_parts(parts),
      m_prompt(prompt),
      m_pause(pause),
      m_hooks(std::move(hooks)),
      m_exchange(parts, pause),
      m_statusReader(parts, m_exchange),
      m_streamStarter(parts, m_exchange, clock, m_hooks.startReader),
      m_retry(prompt, pause, std::move(strCommandLinePort)),
      m_connect(parts, prompt, m_hooks, clock, {m_exchange, m_statusReader, m_streamStarter},
                m_retry),
      m_reconnect(parts, pause, m_hooks, clock, {m_exchange, m_statusReader, m_streamStarter}),
      m_statusCommand(parts, prompt, pause, m_hooks, m_streamStarter)
{
}

void CLinkSequences::Disconnect()
{
    if (m_parts.port.IsOpen()) {
        m_exchange.StopStreams(CUnitExchange::kStopStreamsPauseMs);
        m_parts.port.Close();
    }
    // The title is reset even when the port was already closed.
    m_hooks.setDocumentTitle(kNoPortTitle);
}

void CLinkSequences::ResetDevice()
{
    if (!m_parts.port.IsOpen() || !m_prompt.Question(kResetQuestion)) {
        return;
    }
    // The reset is sent, then the port closes and the program waits for the unit before running
    // the whole Connect sequence, dialog or command-line port included.
    m_exchange.Send(UnitCommands::kReset, kResetPauseMs);
    m_parts.port.Close();
    m_pause.Pause(kResetPauseMs);
    Connect();
}

void CLinkSequences::AboutDevice()
{
    // The version is the one read during the last connection.
    m_prompt.Message(m_parts.port.IsOpen() ? m_parts.state.m_strVersion : kNoVersionText);
}
