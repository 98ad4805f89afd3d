#pragma once

#include "link/Prompt.h"

class QWidget;

// The program's prompt: message boxes captioned with the program's title, modal but for
// notices.
class CMessageBoxPrompt final : public CPrompt {
public:
    void SetParent(QWidget* pParent) { m_pParent = pParent; }

    void message(const std::string& text) override;
    bool question(const std::string& text) override;
    void notice(const std::string& text) override;

private:
    QWidget* m_pParent = nullptr;
};
