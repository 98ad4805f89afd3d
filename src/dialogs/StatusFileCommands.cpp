#include "dialogs/StatusFileCommands.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <utility>

#include "common/Prompt.h"
#include "dialogs/FilePrompt.h"
#include "dialogs/RecentFileList.h"
#include "settings/FileErrorText.h"
#include "settings/StatusFileReader.h"

namespace {

// The cause of the last failed file call, or a generic one when the system gave none.
int LastErrno()
{
    return errno != 0 ? errno : EIO;
}

// A file the user may not write, or one that no one may: root could replace the latter, but
// whoever marked it read-only wants it kept.
bool IsReadOnly(const QFileInfo& target)
{
    const QFileDevice::Permissions anyWrite =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return target.exists() && (!target.isWritable() || !(target.permissions() & anyWrite));
}

}  // namespace

CStatusFileCommands::CStatusFileCommands(CPrompt& prompt, CFilePrompt& files,
                                         CRecentFileList& recent, SDialogHooks hooks)
    : m_prompt(prompt), m_files(files), m_recent(recent), m_hooks(std::move(hooks))
{
}

void CStatusFileCommands::OnSaveStatus()
{
    const QString strPath = m_files.saveFile({});
    if (strPath.isEmpty()) {
        return;
    }
    // Listed before anything is written, so a path that fails can be tried again.
    AddToRecentList(strPath);
    // A field that fails its check says so, and the file is written all the same.
    Save(strPath, m_hooks.takeIn());
}

void CStatusFileCommands::OnLoadStatus()
{
    const QString strPath = m_files.openFile("Load Status");
    if (!strPath.isEmpty() && Load(strPath) == ELoad::Loaded) {
        AddToRecentList(strPath);
    }
}

void CStatusFileCommands::OnRecentStatus(int index)
{
    if (index < 0 || index >= m_recent.Count()) {
        return;
    }
    // Only a file of another kind leaves the list, and only until the list is read again.
    if (Load(m_recent.At(index)) == ELoad::WrongVersion) {
        m_recent.Remove(index);
    }
}

CStatusFileCommands::ELoad CStatusFileCommands::Load(const QString& strPath)
{
    CStatusFileReader::SResult read = CStatusFileReader::Read(strPath);
    if (read.load != CStatusFileReader::ELoad::Loaded) {
        m_prompt.Error(read.strError);
        return read.load;
    }
    m_hooks.show(read.file);
    return ELoad::Loaded;
}

void CStatusFileCommands::Save(const QString& strPath, const CStatusFile& status)
{
    CArchive ar = CArchive::ForStoring();
    status.Store(ar);
    const std::vector<uint8_t>& bytes = ar.Bytes();
    const auto nSize = static_cast<qint64>(bytes.size());

    // A file the user may not change stays as it is.
    if (IsReadOnly(QFileInfo(strPath))) {
        m_prompt.Error(CFileErrorText::ForErrno(EACCES, strPath));
        return;
    }
    // Written beside the old file and renamed over it, so a failed save leaves that intact.
    // Where nothing new may be made beside it (a folder the user cannot write to, holding a
    // file the user can), the file is written in place instead of the save being refused.
    QSaveFile file(strPath);
    file.setDirectWriteFallback(true);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(reinterpret_cast<const char*>(bytes.data()), nSize) != nSize || !file.commit()) {
        m_prompt.Error(CFileErrorText::ForErrno(LastErrno(), strPath));
    }
}

void CStatusFileCommands::AddToRecentList(const QString& strPath)
{
    m_recent.Add(strPath);
    m_recent.WriteList();
}
