#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/Clock.h"

// Looks for the unit once a second after the link to it was lost, until it answers or the
// search is called off. Each look tries the port's paths in turn. The window's timer drives
// it often; the clock decides when a second has passed, so tests move time by hand.
class CReconnectWatch {
public:
    static constexpr uint32_t kLookIntervalMs = 1000;

    // Tries the unit at one path; true when the connection is up again.
    using CTryPath = std::function<bool(const std::string& strPath)>;

    CReconnectWatch(const CClock& clock, CTryPath tryPath);

    // Where to look: only through the stable link the port had at connect time, when it had
    // one; otherwise at the path the port was opened with. Once the adapter has dropped out,
    // its old name may belong to another device, which must not be sent the unit's commands.
    static std::vector<std::string> PathsToTry(const std::string& strPortPath,
                                               const std::string& strStableLink);

    // Starts looking; the first look comes a second from now.
    void Begin(std::vector<std::string> paths);
    void Stop();
    bool IsSearching() const { return m_bSearching; }
    // Looks when a second has passed since the last look ended; true when this look found
    // the unit, which ends the search. A look blocks for the unit's pauses and the window
    // keeps running its timers meanwhile: a call during a look does nothing.
    bool Poll();
    // Looks since the search began.
    int Looks() const { return m_nLooks; }

private:
    bool LookOnce();

    const CClock& m_clock;
    CTryPath m_tryPath;
    std::vector<std::string> m_paths;
    bool m_bSearching = false;
    bool m_bLooking = false;
    int m_nLooks = 0;
    uint32_t m_dwLastLook = 0;
};
