#pragma once

#include <QList>
#include <QMessageBox>
#include <QPointer>

#include "common/Prompt.h"

class QWidget;

// The program's prompt: message boxes captioned with the program's title, modal but for
// notices, with the information icon, or the warning or stop icon of an alert. A notice whose
// text is already on the screen is not shown a second time, so a fault that repeats while
// nobody is there leaves one box, not a pile of them.
class CMessageBoxPrompt final : public CPrompt {
public:
    void SetParent(QWidget* pParent) { m_pParent = pParent; }

    void Message(const std::string& text) override;
    bool Question(const std::string& text) override;
    void Notice(const std::string& text) override;
    void Alert(const std::string& text, EAlert eAlert) override;
    void AlertNotice(const std::string& text, EAlert eAlert) override;

    // The box's icon of an alert.
    static QMessageBox::Icon IconOf(EAlert eAlert);

private:
    void ShowMessage(const std::string& text, QMessageBox::Icon eIcon);
    void ShowNotice(const std::string& text, QMessageBox::Icon eIcon);

    QWidget* m_pParent = nullptr;
    QList<QPointer<QMessageBox>> m_notices;  // those still open
};
