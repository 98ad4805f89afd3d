#pragma once

#include <deque>
#include <string>

#include "link/Prompt.h"

// A prompt that expects exactly the texts a test lists, in order, and of the listed kind
// (message, question or notice), and gives the listed answers. Any other text fails the running
// test; AllShown() tells whether every listed prompt came.
class CRecordingPrompt final : public CPrompt {
public:
    void ExpectMessage(const std::string& text) { m_expected.push_back({text, Message, true}); }
    void ExpectQuestion(const std::string& text, bool bAnswer)
    {
        m_expected.push_back({text, Question, bAnswer});
    }
    void ExpectNotice(const std::string& text) { m_expected.push_back({text, Notice, true}); }

    void message(const std::string& text) override { Take(text, Message); }
    bool question(const std::string& text) override { return Take(text, Question); }
    void notice(const std::string& text) override { Take(text, Notice); }

    bool AllShown() const { return m_expected.empty(); }

private:
    enum EKind { Message, Question, Notice };
    struct SExpected {
        std::string text;
        EKind eKind;
        bool bAnswer;
    };

    bool Take(const std::string& text, EKind eKind);

    std::deque<SExpected> m_expected;
};
