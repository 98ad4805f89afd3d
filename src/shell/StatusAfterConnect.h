#pragma once

#include "link/LinkSequences.h"

class CAcquisitionCommands;
class CFrameDialogs;
class CFramePrompt;

// The Status dialog a connection ends with and, when the program was started to record,
// the recordings on both channels, started before the streams so that the files hold every
// sample from the first.
class CStatusAfterConnect {
public:
    CStatusAfterConnect(CFrameDialogs& dialogs, const CFramePrompt& prompt,
                        CAcquisitionCommands& acquisition)
        : m_dialogs(dialogs), m_prompt(prompt), m_acquisition(acquisition)
    {
    }

    void SetRecordAfterConnect(bool bOn) { m_bRecordAfterConnect = bOn; }
    CLinkSequences::SStatusChoice Run(int bSynchronous);

private:
    CFrameDialogs& m_dialogs;
    const CFramePrompt& m_prompt;
    CAcquisitionCommands& m_acquisition;
    bool m_bRecordAfterConnect = false;
};
