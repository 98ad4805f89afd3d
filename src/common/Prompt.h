#pragma once

#include <string>

// How the link sequences talk to the user. The program shows modal message boxes; tests
// record the texts and give the answers, so every sequence runs without a window.
class CPrompt {
public:
    // What a message that is no mere information tells: something refused or to be minded
    // (the window's warning icon), or something that failed (its stop icon).
    enum class EAlert { Warning, Error };

    virtual ~CPrompt() = default;
    // An information text with an OK button.
    virtual void Message(const std::string& text) = 0;
    // A Yes/No question; true means Yes.
    virtual bool Question(const std::string& text) = 0;
    // News that must not hold the program up while nobody is there to read it: it stays on
    // the screen until read, and the program goes on meanwhile. Without a screen, a message.
    virtual void Notice(const std::string& text) { Message(text); }

    // A message and a notice that warn or tell of an error. Where nothing shows the
    // difference (standard error), they are a message and a notice as any.
    virtual void Alert(const std::string& text, EAlert) { Message(text); }
    virtual void AlertNotice(const std::string& text, EAlert) { Notice(text); }
    void Warning(const std::string& text) { Alert(text, EAlert::Warning); }
    void Error(const std::string& text) { Alert(text, EAlert::Error); }
    void ErrorNotice(const std::string& text) { AlertNotice(text, EAlert::Error); }
};
