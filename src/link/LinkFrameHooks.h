#pragma once

#include <functional>
#include <string>

// What the after-connect run of the Status dialog hands back.
struct SStatusChoice {
    int bSynchronous = 0;
    bool bChannel1Checked = false;
    bool bChannel2Checked = false;
};

// What the main window does for the link's sequences; every hook must be set.
struct SLinkFrameHooks {
    // "Select Com Port": lets the user choose and open a port; true when it is open after.
    std::function<bool()> runPortDialog;
    // The Status dialog's after-connect run, given the synchronous flag.
    std::function<SStatusChoice(int bSynchronous)> runStatusAfterConnect;
    // The Status command's run of the dialog, given the synchronous flag.
    std::function<SStatusChoice(int bSynchronous)> runStatus;
    std::function<void(const std::string&)> setDocumentTitle;
    std::function<void(bool bShow)> showWaitCursor;
    // Empties the trigger panes of the status bar.
    std::function<void()> clearTriggerPanes;
    // Starts the reader thread on the open port.
    std::function<void()> startReader;
};
