#pragma once

#include "link/LinkSequences.h"

// The modal dialogs the main window runs. The program shows the real ones; window tests
// answer them, as they answer the prompt.
class CFrameDialogs {
public:
    virtual ~CFrameDialogs() = default;

    // "Select Com Port"; true when a port is open afterwards.
    virtual bool RunPortDialog() = 0;
    // The Status dialog, given the window's synchronous flag; after a connection it runs once
    // in its after-connect mode.
    virtual CLinkSequences::SStatusChoice RunStatus(int bSynchronous, bool bAfterConnect) = 0;
    // The synchronous-acquisition notice; true when the user accepted it.
    virtual bool RunSynchronousNotice() = 0;
    virtual void RunAbout() = 0;
};
