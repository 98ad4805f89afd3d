/*
 * Runs the search for a lost unit from the window's timer. Begin stores the paths, each Poll at
 * least a second after the last look tries them in order through the callback, and a find or Stop
 * ends the search. m_bLooking turns away any Poll that arrives while a look is blocking.
 */
#include "link/ReconnectWatch.h"

#include <utility>

CReconnectWatch::CReconnectWatch(const CClock& clock, CTryPath tryPath)
    : m_clock(clock), m_tryPath(std::move(tryPath))
{
}

std::vector<std::string> CReconnectWatch::PathsToTry(const std::string& strPortPath,
                                                     const std::string& strStableLink)
{
    return {strStableLink.empty() ? strPortPath : strStableLink};
}

void CReconnectWatch::Begin(std::vector<std::string> paths)
{
    m_paths = std::move(paths);
    m_bSearching = true;
    m_nLooks = 0;
    m_dwLastLook = m_clock.TickCount();
}

void CReconnectWatch::Stop()
{
    m_bSearching = false;
}

bool CReconnectWatch::Poll()
{
    if (!m_bSearching || m_bLooking || m_clock.TickCount() - m_dwLastLook < kLookIntervalMs) {
        return false;
    }
    m_bLooking = true;
    ++m_nLooks;
    const bool bFound = LookOnce();
    m_bLooking = false;
    // Timed from the end of the look, so a slow look still leaves a full second before the next
    // one.
    m_dwLastLook = m_clock.TickCount();
    if (bFound) {
        m_bSearching = false;
    }
    return bFound;
}

bool CReconnectWatch::LookOnce()
{
    for (const std::string& strPath : m_paths) {
        // The user may call the search off while a look waits for the unit.
        if (!m_bSearching) {
            return false;
        }
        if (m_tryPath(strPath)) {
            return true;
        }
    }
    return false;
}
