#pragma once

#include <functional>
#include <utility>

#include "link/LinkSequences.h"

class CAcquisitionCommands;
class CSessionPrompt;

// The status a connection ends with (the Status dialog, or a status file applied without it)
// and, when the program was started to record, the recordings on both channels, started
// before the streams so that the files hold every sample from the first.
class CStatusAfterConnect {
public:
    using FRunStatus = std::function<CLinkSequences::SStatusChoice(int bSynchronous)>;

    CStatusAfterConnect(FRunStatus runStatus, const CSessionPrompt& prompt,
                        CAcquisitionCommands& acquisition)
        : m_runStatus(std::move(runStatus)), m_prompt(prompt), m_acquisition(acquisition)
    {
    }

    void SetRecordAfterConnect(bool bOn) { m_bRecordAfterConnect = bOn; }
    CLinkSequences::SStatusChoice Run(int bSynchronous);

private:
    FRunStatus m_runStatus;
    const CSessionPrompt& m_prompt;
    CAcquisitionCommands& m_acquisition;
    bool m_bRecordAfterConnect = false;
};
