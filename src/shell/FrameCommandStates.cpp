/*
 * Works out every enable state and check mark from live state on each call and writes it straight
 * to the actions. Nothing is cached, so calling Update again after a change is the only way the
 * menus catch up.
 */
#include "shell/FrameCommandStates.h"

#include <QList>

#include "dialogs/RecentFileList.h"
#include "link/LinkState.h"
#include "link/SerialUnitPort.h"
#include "link/UnitSearch.h"
#include "resources/Resource.h"
#include "session/AcquisitionCommands.h"
#include "session/ReconnectPreference.h"
#include "shell/CommandActions.h"
#include "shell/RemoteControl.h"

using namespace Resource;

void CFrameCommandStates::Update() const
{
    const bool bOpen = m_connection.port.IsOpen();
    // While the unit is looked for, "Close" calls the search off.
    const bool bLooking = m_connection.unitSearch.IsSearching();
    // Open and Close are exact opposites. Open is enabled only when there is no open port and no
    // search; Close is enabled in every other case.
    m_actions.SetEnabled(ID_COMM_OPEN, !bOpen && !bLooking);
    m_actions.SetEnabled(ID_COMM_CLOSE, bOpen || bLooking);
    m_actions.SetEnabled(ID_RESET_DEVICE, bOpen);
    m_actions.SetChecked(ID_RECONNECT_AUTOMATICALLY, m_reconnectPreference.IsOn());
    m_actions.SetChecked(ID_REMOTE_INTERFACE, m_remote.IsOn());

    m_actions.SetChecked(ID_ACQUISITION_CHANNEL_1, theChannel1.IsAcquiring());
    m_actions.SetChecked(ID_ACQUISITION_CHANNEL_2, theChannel2.IsAcquiring());
    m_actions.SetChecked(ID_ACQUISITION_BOTH, m_connection.acquisition.AreBothAcquiring());
    // The synchronous flag is atomic and is read with load(); any nonzero value counts as set.
    m_actions.SetChecked(ID_SYNCHRONOUS_ACQUISITION, m_connection.state.m_bSynchronous.load() != 0);

    // Nothing here edits text: the edit keys stay greyed.
    for (int nId : {ID_EDIT_UNDO, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE}) {
        m_actions.SetEnabled(nId, false);
    }
    UpdateRecentLayouts();
}

void CFrameCommandStates::UpdateRecentLayouts() const
{
    QList<QAction*> items;
    // Collects kRecentLayoutCount actions in a row, starting at ID_RECENT_LAYOUT, for the recent
    // file list to fill and label.
    for (int index = 0; index < kRecentLayoutCount; ++index) {
        items.append(m_actions.Action(ID_RECENT_LAYOUT + index));
    }
    m_recentFiles.ShowInMenu(items, kRecentLayoutText);
}
