#pragma once

#include <iostream>
#include <string>

#include "common/Prompt.h"

// The prompt of a run without a window: each message is one line on standard error (a
// service manager's journal keeps them), "zentrix: " first. Nobody answers a question: it is
// written down and answered No, which never starts, ends or resets anything.
class CStderrPrompt final : public CPrompt {
public:
    static constexpr const char* kPrefix = "zentrix: ";
    static constexpr const char* kAnsweredNo = " [answered No: nobody is at a window]";

    explicit CStderrPrompt(std::ostream& stream = std::cerr) : m_stream(stream) {}

    void Message(const std::string& text) override;
    bool Question(const std::string& text) override;

    // The text on one line: its line breaks become spaces, with none at either end.
    static std::string OneLine(const std::string& text);

private:
    std::ostream& m_stream;
};
