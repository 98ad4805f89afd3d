#pragma once

#include "dialogs/FilePrompt.h"

class QWidget;

// The program's file dialogs, modal to the main window.
class CFileDialogPrompt final : public CFilePrompt {
public:
    explicit CFileDialogPrompt(QWidget* pParent) : m_pParent(pParent) {}

    QString openFile(const QString& strTitle) override;
    QString saveFile(const QString& strProposedName) override;

private:
    QWidget* m_pParent;
};
