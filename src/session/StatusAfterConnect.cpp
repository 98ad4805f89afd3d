#include "session/StatusAfterConnect.h"

#include "session/AcquisitionCommands.h"
#include "session/SessionPrompt.h"

CLinkSequences::SStatusChoice CStatusAfterConnect::Run(int bSynchronous)
{
    // A session that has ended, before the status or while the dialog was open, starts no stream
    // and no recording.
    const CLinkSequences::SStatusChoice nothingStarted{bSynchronous};
    if (m_prompt.HasSessionEnded()) {
        return nothingStarted;
    }
    const CLinkSequences::SStatusChoice choice = m_runStatus(bSynchronous);
    if (m_prompt.HasSessionEnded()) {
        return nothingStarted;
    }
    if (m_bRecordAfterConnect && !m_acquisition.IsAnyAcquiring()) {
        m_acquisition.ToggleBoth();
    }
    return choice;
}
