#pragma once

#include <string>

// How the link sequences talk to the user. The program shows modal message boxes; tests
// record the texts and give the answers, so every sequence runs without a window.
class CPrompt {
public:
    virtual ~CPrompt() = default;
    // An information or error text with an OK button.
    virtual void Message(const std::string& text) = 0;
    // A Yes/No question; true means Yes.
    virtual bool Question(const std::string& text) = 0;
    // News that must not hold the program up while nobody is there to read it: it stays on
    // the screen until read, and the program goes on meanwhile. Without a screen, a message.
    virtual void Notice(const std::string& text) { Message(text); }
};
