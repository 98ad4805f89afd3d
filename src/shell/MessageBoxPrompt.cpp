#include "shell/MessageBoxPrompt.h"

#include <QMessageBox>

#include "resources/DisplayText.h"
#include "resources/Resource.h"

void CMessageBoxPrompt::message(const std::string& text)
{
    QMessageBox::information(m_pParent, Resource::kAppTitle, DisplayText(text));
}

void CMessageBoxPrompt::notice(const std::string& text)
{
    auto* pBox = new QMessageBox(QMessageBox::Information, Resource::kAppTitle, DisplayText(text),
                                 QMessageBox::Ok, m_pParent);
    pBox->setAttribute(Qt::WA_DeleteOnClose);
    pBox->setWindowModality(Qt::NonModal);
    pBox->show();
}

bool CMessageBoxPrompt::question(const std::string& text)
{
    return QMessageBox::question(m_pParent, Resource::kAppTitle, DisplayText(text),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}
