#include "link/ConnectRetry.h"

#include <utility>

namespace {
// An unattended run waits this long before it tries a unit that did not answer once more.
constexpr int kRetryPauseMs = 2000;
// An unattended run looks this often whether the port it waits for can be opened.
constexpr int kPortPollMs = 1000;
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

void CConnectRetry::TellPortNotOpened(const std::string& strError)
{
    if (!IsWaitingForThePort()) {
        m_prompt.Error(strError);
        return;
    }
    if (!m_bWaitTold) {
        m_prompt.ErrorNotice(strError + "\nWaiting for " + m_strCommandLinePort + " to appear.");
        m_bWaitTold = true;
    }
}

bool CConnectRetry::WaitsForThePort()
{
    if (m_bEndedForGood || !IsWaitingForThePort()) {
        return false;
    }
    m_pause.Pause(kPortPollMs);
    return !m_bEndedForGood;
}

bool CConnectRetry::IsWaitingForThePort() const
{
    return m_bUnattended && !m_strCommandLinePort.empty();
}

std::string CConnectRetry::RetryQuestion() const
{
    return "Try to connect to " + m_strCommandLinePort + " again?";
}

std::string CConnectRetry::RetryNotice() const
{
    return "Trying to connect to " + m_strCommandLinePort + " again.";
}
