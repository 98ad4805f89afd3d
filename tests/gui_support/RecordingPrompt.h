#pragma once

#include <deque>
#include <string>

#include "link/Prompt.h"

// A prompt that expects exactly the texts a test lists, in order, and gives the listed
// answers. Any other text fails the running test; AllShown() tells whether every listed
// prompt came.
class CRecordingPrompt final : public CPrompt {
public:
    void ExpectMessage(const std::string& text) { m_expected.push_back({text, false, true}); }
    void ExpectQuestion(const std::string& text, bool bAnswer)
    {
        m_expected.push_back({text, true, bAnswer});
    }

    void message(const std::string& text) override { Take(text, false); }
    bool question(const std::string& text) override { return Take(text, true); }

    bool AllShown() const { return m_expected.empty(); }

private:
    struct SExpected {
        std::string text;
        bool bQuestion;
        bool bAnswer;
    };

    bool Take(const std::string& text, bool bQuestion);

    std::deque<SExpected> m_expected;
};
