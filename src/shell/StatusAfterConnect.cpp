#include "shell/StatusAfterConnect.h"

#include "shell/AcquisitionCommands.h"
#include "shell/FrameDialogs.h"
#include "shell/FramePrompt.h"

CLinkSequences::SStatusChoice CStatusAfterConnect::Run(int bSynchronous)
{
    // A session that has ended, before the dialog or while it was open, starts no stream and
    // no recording.
    const CLinkSequences::SStatusChoice nothingStarted{bSynchronous};
    if (m_prompt.HasSessionEnded()) {
        return nothingStarted;
    }
    const CLinkSequences::SStatusChoice choice = m_dialogs.RunStatus(bSynchronous, true);
    if (m_prompt.HasSessionEnded()) {
        return nothingStarted;
    }
    if (m_bRecordAfterConnect && !m_acquisition.IsAnyAcquiring()) {
        m_acquisition.ToggleBoth();
    }
    return choice;
}
