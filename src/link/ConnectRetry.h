#pragma once

#include <string>

#include "common/Pause.h"
#include "common/Prompt.h"

// Decides whether a failed attempt to connect is followed by another one: with the port
// dialog the user decides there; the command-line port is asked about, or, with nobody to
// ask, tried again after a pause. Once the program ends, no attempt follows.
class CConnectRetry {
public:
    // strCommandLinePort: the port named on the command line, empty when there is none.
    CConnectRetry(CPrompt& prompt, CPause& pause, std::string strCommandLinePort);

    bool WantsAnotherAttempt();
    const std::string& CommandLinePort() const { return m_strCommandLinePort; }
    void EndForGood() { m_bEndedForGood = true; }
    bool IsEndedForGood() const { return m_bEndedForGood; }
    void SetUnattended(bool bUnattended) { m_bUnattended = bUnattended; }

private:
    std::string RetryQuestion() const;
    std::string RetryNotice() const;

    CPrompt& m_prompt;
    CPause& m_pause;
    const std::string m_strCommandLinePort;
    bool m_bEndedForGood = false;
    bool m_bUnattended = false;
};
