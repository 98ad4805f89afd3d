#include "link/ConnectRetry.h"

#include <utility>

namespace {
// An unattended run waits this long before it tries a unit that did not answer once more.
constexpr int kRetryPauseMs = 2000;
}  // namespace

CConnectRetry::CConnectRetry(CPrompt& prompt, CPause& pause, std::string strCommandLinePort)
    : m_prompt(prompt), m_pause(pause), m_strCommandLinePort(std::move(strCommandLinePort))
{
}

bool CConnectRetry::WantsAnotherAttempt()
{
    if (m_bEndedForGood) {
        return false;
    }
    // With the port dialog the next attempt starts with the dialog, which the user can
    // cancel; the command-line port has no dialog, so ask, or, with nobody to ask, try
    // again after a pause.
    if (m_strCommandLinePort.empty()) {
        return true;
    }
    if (!m_bUnattended) {
        return m_prompt.Question(RetryQuestion());
    }
    m_prompt.Notice(RetryNotice());
    m_pause.Pause(kRetryPauseMs);
    return !m_bEndedForGood;
}

std::string CConnectRetry::RetryQuestion() const
{
    return "Try to connect to " + m_strCommandLinePort + " again?";
}

std::string CConnectRetry::RetryNotice() const
{
    return "Trying to connect to " + m_strCommandLinePort + " again.";
}
