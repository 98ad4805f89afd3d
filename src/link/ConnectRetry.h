#pragma once

#include <string>

#include "common/Pause.h"
#include "common/Prompt.h"

// Decides whether a failed attempt to connect is followed by another one: with the port
// dialog the user decides there; the command-line port is asked about, or, with nobody to
// ask, tried again after a pause. With nobody to ask, a command-line port that cannot be
// opened (the unit not plugged in yet, or gone for a moment) is waited for. Once the program
// ends, no attempt follows.
class CConnectRetry {
public:
    // strCommandLinePort: the port named on the command line, empty when there is none.
    CConnectRetry(CPrompt& prompt, CPause& pause, std::string strCommandLinePort);

    bool WantsAnotherAttempt();
    // The command-line port did not open (strError: why): told each time to a user, who then
    // opens it again; with nobody to ask, told once for each wait.
    void TellPortNotOpened(const std::string& strError);
    // Whether the port that did not open is tried again, after a pause.
    bool WaitsForThePort();
    // The port opened: a later wait for it is told again.
    void PortOpened() { m_bWaitTold = false; }
    const std::string& CommandLinePort() const { return m_strCommandLinePort; }
    void EndForGood() { m_bEndedForGood = true; }
    bool IsEndedForGood() const { return m_bEndedForGood; }
    void SetUnattended(bool bUnattended) { m_bUnattended = bUnattended; }

private:
    std::string RetryQuestion() const;
    std::string RetryNotice() const;
    bool IsWaitingForThePort() const;

    CPrompt& m_prompt;
    CPause& m_pause;
    const std::string m_strCommandLinePort;
    bool m_bEndedForGood = false;
    bool m_bUnattended = false;
    bool m_bWaitTold = false;
};
