/*
 * Sends each command id to one call on the targets given at construction. One block of ids carries
 * a recent-layout slot number. Any id the switch does not match goes to the active pane, and only
 * if the view recognises it as one of its own commands. The dispatcher keeps no state of its own,
 * so the order of calls does not matter here.
 */
#include "shell/FrameCommandDispatch.h"

#include "display/pane/ZentrixView.h"
#include "link/LinkSequences.h"
#include "link/LinkState.h"
#include "resources/Resource.h"
#include "session/AcquisitionCommands.h"
#include "shell/FrameDialogs.h"
#include "session/LostUnitHandling.h"
#include "shell/PaneGrid.h"
#include "shell/MqttControl.h"
#include "shell/RemoteControl.h"
#include "shell/UpdateCommand.h"
#include "shell/ZentrixDoc.h"

using namespace Resource;

void CFrameCommandDispatch::Run(int nId)
{
    switch (nId) {
        case ID_COMM_OPEN:
            m_targets.link.Connect();
            break;
        case ID_COMM_CLOSE:
            // Close goes to the lost-unit handling rather than to the link. The command states
            // also enable Close while the unit is being searched for, and the lost-unit handling
            // is the part that was given the search.
            m_targets.lostUnit.Disconnect();
            break;
        case ID_RESET_DEVICE:
            m_targets.link.ResetDevice();
            break;
        case ID_RECONNECT_AUTOMATICALLY:
            m_targets.lostUnit.ToggleReconnectAutomatically();
            break;
        case ID_REMOTE_INTERFACE:
            m_targets.remote.Toggle();
            break;
        case ID_MQTT_PUBLISHING:
            m_targets.mqtt.RunDialog();
            break;
        case ID_ABOUT_DEVICE:
            m_targets.link.AboutDevice();
            break;
        case ID_STATUS:
            m_targets.link.ChangeSettings();
            break;
        case ID_ACQUISITION_CHANNEL_1:
            m_targets.acquisition.ToggleChannel(theChannel1);
            break;
        case ID_ACQUISITION_CHANNEL_2:
            m_targets.acquisition.ToggleChannel(theChannel2);
            break;
        case ID_ACQUISITION_BOTH:
            m_targets.acquisition.ToggleBoth();
            break;
        case ID_SYNCHRONOUS_ACQUISITION:
            // The notice is passed as a callable, not run here. That leaves ToggleSynchronous to
            // decide whether it is shown, and it gets the user's answer only when it is.
            m_targets.acquisition.ToggleSynchronous(m_targets.state.m_bSynchronous, [this] {
                return m_targets.dialogs.RunSynchronousNotice();
            });
            break;
        case ID_WINDOW_SPLIT:
            m_targets.grid.StartSplitTracking();
            break;
        case ID_FILE_NEW:
            m_targets.doc.OnNewDocument();
            break;
        case ID_LOAD_LAYOUT:
            m_targets.doc.OnLoadLayout();
            break;
        case ID_FILE_SAVE:
            m_targets.doc.OnFileSave();
            break;
        case ID_SAVE_LAYOUT_AS:
            m_targets.doc.OnFileSaveAs();
            break;
        case ID_RECENT_LAYOUT:
            m_targets.doc.OnRecentLayout();
            break;
        // These ids open a recent file by slot number. For example, ID_RECENT_LAYOUT + 2 passes 2.
        // ID_RECENT_LAYOUT itself goes to OnRecentLayout above.
        case ID_RECENT_LAYOUT + 1:
        case ID_RECENT_LAYOUT + 2:
        case ID_RECENT_LAYOUT + 3:
            m_targets.doc.OnOpenRecentFile(nId - ID_RECENT_LAYOUT);
            break;
        case ID_NEXT_PANE:
            // The step is signed: +1 moves to the next pane and -1 to the previous one.
            m_targets.grid.StepActivePane(+1);
            break;
        case ID_PREV_PANE:
            m_targets.grid.StepActivePane(-1);
            break;
        case ID_APP_ABOUT:
            m_targets.dialogs.RunAbout();
            break;
        case ID_CHECK_FOR_UPDATES:
            CUpdateCommand::Run(m_targets.prompt, m_targets.profile);
            break;
        default:
            RunPaneCommand(nId);
            break;
    }
}

void CFrameCommandDispatch::RunPaneCommand(int nId)
{
    if (CZentrixView::IsViewCommand(nId)) {
        // The command reaches whichever pane the grid reports as active at the moment the command
        // is run.
        qobject_cast<CZentrixView*>(m_targets.grid.ActivePane())->OnCommand(nId);
    }
}
