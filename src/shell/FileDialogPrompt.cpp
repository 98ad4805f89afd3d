/*
 * Opens Qt's standard file dialogs over the given parent; each returns an empty string when
 * cancelled.
 */
#include "shell/FileDialogPrompt.h"

#include <QFileDialog>

QString CFileDialogPrompt::openFile(const QString& strTitle)
{
    return QFileDialog::getOpenFileName(m_pParent, strTitle);
}

QString CFileDialogPrompt::saveFile(const QString& strProposedName)
{
    return QFileDialog::getSaveFileName(m_pParent, "Save As", strProposedName);
}
