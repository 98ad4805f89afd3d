#include "shell/MessageBoxPrompt.h"

#include <QMessageBox>

#include "resources/DisplayText.h"
#include "resources/Resource.h"

void CMessageBoxPrompt::Message(const std::string& text)
{
    QMessageBox::information(m_pParent, Resource::kAppTitle, DisplayText(text));
}

void CMessageBoxPrompt::Notice(const std::string& text)
{
    const QString strShown = DisplayText(text);
    m_notices.removeAll(nullptr);
    for (const QPointer<QMessageBox>& pOpen : m_notices) {
        if (pOpen->text() == strShown) {
            pOpen->raise();
            return;
        }
    }
    auto* pBox = new QMessageBox(QMessageBox::Information, Resource::kAppTitle, strShown,
                                 QMessageBox::Ok, m_pParent);
    pBox->setAttribute(Qt::WA_DeleteOnClose);
    pBox->setWindowModality(Qt::NonModal);
    pBox->show();
    m_notices.append(pBox);
}

bool CMessageBoxPrompt::Question(const std::string& text)
{
    return QMessageBox::question(m_pParent, Resource::kAppTitle, DisplayText(text),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}
