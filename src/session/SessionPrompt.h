#pragma once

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

    void Message(const std::string& text) override
    {
        if (m_bUnattended) {
            Notice(text);
        } else if (!m_bSessionEnded) {
            m_prompt.Message(text);
        }
    }
    bool Question(const std::string& text) override
    {
        return !m_bSessionEnded && m_prompt.Question(text);
    }
    void Notice(const std::string& text) override
    {
        if (!m_bSessionEnded) {
            m_prompt.Notice(text);
        }
    }

private:
    CPrompt& m_prompt;
    bool m_bUnattended = false;
    bool m_bSessionEnded = false;
};
