#include "shell/MessageBoxPrompt.h"

#include <QMessageBox>

#include "resources/DisplayText.h"
#include "resources/Resource.h"

void CMessageBoxPrompt::message(const std::string& text)
{
    QMessageBox::information(m_pParent, Resource::kAppTitle, DisplayText(text));
}

bool CMessageBoxPrompt::question(const std::string& text)
{
    return QMessageBox::question(m_pParent, Resource::kAppTitle, DisplayText(text),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}
