#pragma once

#include <functional>
#include <utility>

#include "link/LinkSequences.h"
#include "link/LinkState.h"

class CAcquisitionCommands;
class CSessionPrompt;

// The status a connection ends with (the Status dialog, or a status file applied without it)
// and, when the program was started to record, the recordings on both channels, started
// before the streams so that the files hold every sample from the first.
class CStatusAfterConnect {
public:
    using FRunStatus = std::function<CLinkSequences::SStatusChoice(int bSynchronous)>;

    // A channel not recorded because its head is not known (%d: the channel).
    static constexpr const char* kHeadUnreadText =
        "Channel %d is not recorded: its head record could not be read.";

    CStatusAfterConnect(FRunStatus runStatus, CSessionPrompt& prompt,
                        CAcquisitionCommands& acquisition, const CLinkState& state)
        : m_runStatus(std::move(runStatus)),
          m_prompt(prompt),
          m_acquisition(acquisition),
          m_state(state)
    {
    }

    void SetRecordAfterConnect(bool bOn) { m_bRecordAfterConnect = bOn; }
    CLinkSequences::SStatusChoice Run(int bSynchronous);

private:
    // Each channel whose head record this connection read; a file of one whose head is not
    // known would hold a header naming no head, and nothing after it.
    void StartRecordings();

    FRunStatus m_runStatus;
    CSessionPrompt& m_prompt;
    CAcquisitionCommands& m_acquisition;
    const CLinkState& m_state;
    bool m_bRecordAfterConnect = false;
};
