/*
 * Shows the prompt's texts in QMessageBox dialogs captioned with the program title. Messages,
 * alerts and questions block in exec until the user answers. Notices open non-modally and are
 * tracked in m_notices, so a notice whose text is already open is raised rather than shown again.
 */
#include "shell/MessageBoxPrompt.h"

#include <QMessageBox>

#include "resources/DisplayText.h"
#include "resources/Resource.h"

void CMessageBoxPrompt::Message(const std::string& text)
{
    ShowMessage(text, QMessageBox::Information);
}

void CMessageBoxPrompt::Alert(const std::string& text, EAlert eAlert)
{
    ShowMessage(text, IconOf(eAlert));
}

void CMessageBoxPrompt::Notice(const std::string& text)
{
    ShowNotice(text, QMessageBox::Information);
}

void CMessageBoxPrompt::AlertNotice(const std::string& text, EAlert eAlert)
{
    ShowNotice(text, IconOf(eAlert));
}

QMessageBox::Icon CMessageBoxPrompt::IconOf(EAlert eAlert)
{
    // Error gets the critical icon; every other alert kind gets the warning icon.
    return eAlert == EAlert::Error ? QMessageBox::Critical : QMessageBox::Warning;
}

void CMessageBoxPrompt::ShowMessage(const std::string& text, QMessageBox::Icon eIcon)
{
    QMessageBox box(eIcon, Resource::kAppTitle, DisplayText(text), QMessageBox::Ok, m_pParent);
    box.exec();
}

void CMessageBoxPrompt::ShowNotice(const std::string& text, QMessageBox::Icon eIcon)
{
    const QString strShown = DisplayText(text);
    // Notice boxes delete themselves on close, which turns their QPointers null; removing those
    // leaves only open boxes to compare.
    m_notices.removeAll(nullptr);
    for (const QPointer<QMessageBox>& pOpen : m_notices) {
        // The comparison uses the text after DisplayText, which is the text the open box actually
        // shows.
        if (pOpen->text() == strShown) {
            pOpen->raise();
            return;
        }
    }
    auto* pBox = new QMessageBox(eIcon, Resource::kAppTitle, strShown, QMessageBox::Ok, m_pParent);
    pBox->setAttribute(Qt::WA_DeleteOnClose);
    pBox->setWindowModality(Qt::NonModal);
    pBox->show();
    m_notices.append(pBox);
}

bool CMessageBoxPrompt::Question(const std::string& text)
{
    // Any result other than Yes gives false.
    return QMessageBox::question(m_pParent, Resource::kAppTitle, DisplayText(text),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}
