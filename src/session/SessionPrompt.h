#pragma once

#include <optional>
#include <string>

#include "common/Prompt.h"

// The prompt the session's parts (the window's, or those of a run without it) talk to the
// user through. Two situations change how it shows things:
// - an unattended run (started to record by itself): nobody may be there to press OK, so a
//   message is shown as a notice, which stays on the screen and holds nothing up;
// - the end of the session (a stop signal, a logout): nobody answers any more, so nothing is
//   shown and a question is answered No, which never starts anything. Whatever the end
//   interrupted (a connect sequence in one of its pauses) then unwinds without a box.
class CSessionPrompt final : public CPrompt {
public:
    explicit CSessionPrompt(CPrompt& prompt) : m_prompt(prompt) {}

    void SetUnattended(bool bUnattended) { m_bUnattended = bUnattended; }
    void EndSession() { m_bSessionEnded = true; }
    bool HasSessionEnded() const { return m_bSessionEnded; }

    void Message(const std::string& text) override { Show(text, std::nullopt, false); }
    bool Question(const std::string& text) override
    {
        return !m_bSessionEnded && m_prompt.Question(text);
    }
    void Notice(const std::string& text) override { Show(text, std::nullopt, true); }
    void Alert(const std::string& text, EAlert eAlert) override { Show(text, eAlert, false); }
    void AlertNotice(const std::string& text, EAlert eAlert) override
    {
        Show(text, eAlert, true);
    }

private:
    void Show(const std::string& text, std::optional<EAlert> alert, bool bNotice)
    {
        if (m_bSessionEnded) {
            return;
        }
        if (bNotice || m_bUnattended) {
            alert ? m_prompt.AlertNotice(text, *alert) : m_prompt.Notice(text);
        } else {
            alert ? m_prompt.Alert(text, *alert) : m_prompt.Message(text);
        }
    }

    CPrompt& m_prompt;
    bool m_bUnattended = false;
    bool m_bSessionEnded = false;
};
