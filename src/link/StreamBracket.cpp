/*
 * Writes a stop for each listed channel on construction. Unless KeepStopped was called, it writes
 * a start for each channel in m_restart on destruction, with the configured pauses in between.
 */
#include "link/StreamBracket.h"

#include <utility>

#include "link/UnitCommands.h"

CStreamBracket::CStreamBracket(CUnitPort& port, CPause& pause, std::vector<int> channels,
                               SPauses pauses)
    : m_port(port), m_pause(pause), m_pauses(pauses), m_restart(std::move(channels))
{
    for (int nChannel : m_restart) {
        m_port.WriteIfOpen(UnitCommands::StopStream(nChannel));
        PauseFor(m_pauses.nAfterEachStopMs);
    }
    PauseFor(m_pauses.nAfterStopsMs);
}

CStreamBracket::~CStreamBracket()
{
    if (!m_bRestart) {
        return;
    }
    PauseFor(m_pauses.nBeforeRestartMs);
    for (int nChannel : m_restart) {
        m_port.WriteIfOpen(UnitCommands::StartStream(nChannel));
    }
}

void CStreamBracket::PauseFor(int nMilliseconds)
{
    // A pause of zero or less skips the call to the pause object.
    if (nMilliseconds > 0) {
        m_pause.Pause(nMilliseconds);
    }
}
