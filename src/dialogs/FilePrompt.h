#pragma once

#include <QString>

// How the commands ask the user for a file. The program shows the desktop's file
// dialogs; tests answer with paths of their own. An empty path means the user cancelled.
class CFilePrompt {
public:
    virtual ~CFilePrompt() = default;
    // A file to read; every file is listed, no extension is added.
    virtual QString openFile(const QString& strTitle) = 0;
    // A file to write, starting from the proposed name; overwriting asks first.
    virtual QString saveFile(const QString& strProposedName) = 0;
};
