#pragma once

#include <functional>
#include <utility>

class CAcquisitionCommands;
class CLinkSequences;
class CPrompt;
class CReconnectPreference;
class CSerialUnitPort;
class CUnitSearch;

// The unit away: looking for it, with the reconnect item on, or telling the user it has
// gone; calling the search off; the recordings that wait for the unit meanwhile.
class CLostUnitHandling {
public:
    struct SParts {
        CLinkSequences& link;
        CUnitSearch& unitSearch;
        CReconnectPreference& reconnectPreference;
        CAcquisitionCommands& acquisition;
        const CSerialUnitPort& port;
        CPrompt& prompt;
    };

    // What shows the unit's state: a window its title, panes and commands, a run without a
    // window nothing.
    struct SHooks {
        // The search started or ended.
        std::function<void()> showSearchState;
        // The unit has gone and nobody looks for it.
        std::function<void()> showUnitGone;
    };

    CLostUnitHandling(const SParts& parts, SHooks hooks) : m_parts(parts), m_hooks(std::move(hooks))
    {
    }

    // Nobody is held at a modal box: this runs in the status timer's slot, which a modal box
    // would stop.
    void OnLinkLost();
    // The search keeps its own second; a look that finds the unit ends it.
    void PollSearch();
    // "Close": while the unit is looked for, it calls the search off.
    void Disconnect();
    void ToggleReconnectAutomatically();
    bool IsLookingForTheUnit() const;
    // Recordings running while no unit is connected wait for one (it was lost, or is being
    // looked for); closing the window or calling the search off ends them.
    bool AreRecordingsWaiting() const;
    void EndRecordings();

private:
    void StopLookingForTheUnit();

    SParts m_parts;
    SHooks m_hooks;
};
