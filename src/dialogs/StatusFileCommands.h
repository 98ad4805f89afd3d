#pragma once

#include <QString>

#include <functional>

#include "archive/StatusFile.h"
#include "settings/StatusFileReader.h"

class CFilePrompt;
class CPrompt;
class CRecentFileList;

// The "File" popup of the Status dialog: saves what the dialog shows into a status file,
// loads one back into the dialog, and keeps the four most recent ones. Loading only fills the
// dialog; nothing reaches the channels or the unit before "Apply".
class CStatusFileCommands {
public:
    struct SDialogHooks {
        // The dialog's values as a file holds them, taken in from its controls.
        std::function<CStatusFile()> takeIn;
        // Shows a loaded file's values in the dialog.
        std::function<void(const CStatusFile&)> show;
    };

    CStatusFileCommands(CPrompt& prompt, CFilePrompt& files, CRecentFileList& recent,
                        SDialogHooks hooks);

    void OnSaveStatus();
    void OnLoadStatus();
    // index 0 is the newest entry.
    void OnRecentStatus(int index);
    // Loads the file at the path into the dialog, as the user would choose it, but leaves the
    // recent list alone; a failure has been shown. True when loaded.
    bool LoadFile(const QString& strPath) { return Load(strPath) == ELoad::Loaded; }

private:
    using ELoad = CStatusFileReader::ELoad;

    ELoad Load(const QString& strPath);
    void Save(const QString& strPath, const CStatusFile& file);
    void AddToRecentList(const QString& strPath);

    CPrompt& m_prompt;
    CFilePrompt& m_files;
    CRecentFileList& m_recent;
    SDialogHooks m_hooks;
};
