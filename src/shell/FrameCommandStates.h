#pragma once

#include "shell/ConnectionView.h"

class CCommandActions;
class CRecentFileList;
class CReconnectPreference;
class CRemoteControl;

// Which of the main window's commands can be chosen and which carry a mark, read from the
// link, the search for the unit and the recordings, and the recent layouts in the File menu.
class CFrameCommandStates {
public:
    CFrameCommandStates(const CCommandActions& actions, const SConnectionView& connection,
                        const CReconnectPreference& reconnectPreference,
                        const CRemoteControl& remote, const CRecentFileList& recentFiles)
        : m_actions(actions),
          m_connection(connection),
          m_reconnectPreference(reconnectPreference),
          m_remote(remote),
          m_recentFiles(recentFiles)
    {
    }

    void Update() const;

private:
    void UpdateRecentLayouts() const;

    const CCommandActions& m_actions;
    SConnectionView m_connection;
    const CReconnectPreference& m_reconnectPreference;
    const CRemoteControl& m_remote;
    const CRecentFileList& m_recentFiles;
};
