#pragma once

#include <QList>
#include <QMessageBox>
#include <QPointer>

#include "link/Prompt.h"

class QWidget;

// The program's prompt: message boxes captioned with the program's title, modal but for
// notices. A notice whose text is already on the screen is not shown a second time, so a
// fault that repeats while nobody is there leaves one box, not a pile of them.
class CMessageBoxPrompt final : public CPrompt {
public:
    void SetParent(QWidget* pParent) { m_pParent = pParent; }

    void message(const std::string& text) override;
    bool question(const std::string& text) override;
    void notice(const std::string& text) override;

private:
    QWidget* m_pParent = nullptr;
    QList<QPointer<QMessageBox>> m_notices;  // those still open
};
