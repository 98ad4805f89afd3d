#pragma once

#include <string>
#include <vector>

#include "common/Prompt.h"

// A prompt that keeps every text it is shown and answers each question No, as a run without a
// user does.
class CPromptTexts final : public CPrompt {
public:
    void Message(const std::string& text) override { m_texts.push_back(text); }
    bool Question(const std::string& text) override
    {
        m_texts.push_back(text);
        return false;
    }
    std::vector<std::string> m_texts;
};
