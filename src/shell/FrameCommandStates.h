#pragma once

class CAcquisitionCommands;
class CCommandActions;
struct CLinkState;
class CRecentFileList;
class CReconnectPreference;
class CSerialUnitPort;
class CUnitSearch;

// Which of the main window's commands can be chosen and which carry a mark, read from the
// link, the search for the unit and the recordings, and the recent layouts in the File menu.
class CFrameCommandStates {
public:
    struct SSources {
        const CSerialUnitPort& port;
        const CUnitSearch& unitSearch;
        const CReconnectPreference& reconnectPreference;
        const CAcquisitionCommands& acquisition;
        const CLinkState& state;
        const CRecentFileList& recentFiles;
    };

    CFrameCommandStates(const CCommandActions& actions, const SSources& sources)
        : m_actions(actions), m_sources(sources)
    {
    }

    void Update() const;

private:
    void UpdateRecentLayouts() const;

    const CCommandActions& m_actions;
    SSources m_sources;
};
