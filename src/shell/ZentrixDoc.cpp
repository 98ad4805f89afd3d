/*
 * Keeps the main window's layout as a document. Serialize writes or checks a version number first,
 * then passes the same archive to the frame layout and then to each view of the pane grid, in grid
 * order. The open and save paths wrap Serialize with file input and output and report failures
 * through the prompt. The layout commands build on these: they set the path that Save reuses only
 * when the file really opened or saved, and they write the recent-file list out after every change
 * to it. Title changes reach the window through titleChanged.
 */
#include "shell/ZentrixDoc.h"

#include <QFile>
#include <QSaveFile>

#include <cstdint>
#include <vector>

#include "archive/Archive.h"
#include "common/Prompt.h"
#include "dialogs/FilePrompt.h"
#include "dialogs/RecentFileList.h"
#include "display/pane/ZentrixView.h"
#include "shell/FrameLayout.h"
#include "shell/PaneGrid.h"

namespace {

constexpr int32_t kLayoutFileVersion = 2000;

}  // namespace

CZentrixDoc::CZentrixDoc(CFrameLayout& frame, CPaneGrid& views, CPrompt& prompt, CFilePrompt& files,
                         CRecentFileList& recentFiles, QObject* pParent)
    : QObject(pParent),
      m_frame(frame),
      m_views(views),
      m_prompt(prompt),
      m_files(files),
      m_recentFiles(recentFiles)
{
}

void CZentrixDoc::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The version number is the first value in both directions. When loading, a mismatch is
        // reported and Serialize returns before anything of the frame or the views is read, so the
        // window keeps its layout.
        ar.WriteInt32(kLayoutFileVersion);
    } else if (ar.ReadInt32() != kLayoutFileVersion) {
        m_prompt.Error("Wrong File Version");
        return;
    }
    // The frame's part comes before the views in the file, so this order must match on storing and
    // loading.
    m_frame.Serialize(ar);
    // Loading the frame's part may re-split the grid, so the views are listed only now.
    for (QWidget* pPane : m_views.Panes()) {
        // Every pane in the grid is expected to be a CZentrixView.
        auto* pView = qobject_cast<CZentrixView*>(pPane);
        Q_ASSERT(pView != nullptr);
        pView->Serialize(ar);
    }
}

void CZentrixDoc::SetTitle(const QString& strTitle)
{
    if (strTitle.startsWith("COM") || strTitle == kNoCommTitle) {
        ChangeTitle(strTitle);
    }
}

void CZentrixDoc::SetPortTitle(const QString& strPortName)
{
    if (!strPortName.isEmpty()) {
        ChangeTitle(strPortName);
    }
}

bool CZentrixDoc::OnNewDocument()
{
    m_strPathName.clear();
    ChangeTitle(kNoCommTitle);
    return true;
}

bool CZentrixDoc::OnOpenDocument(const QString& strPath)
{
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly)) {
        m_prompt.Error(
            QString("Cannot open %1.\n%2").arg(strPath, file.errorString()).toStdString());
        return false;
    }
    const QByteArray bytes = file.readAll();
    // An empty file still counts as a successful open, so OpenDocumentFile adopts its path even
    // though nothing was applied.
    if (bytes.isEmpty()) {
        return true;
    }
    CArchive ar = CArchive::ForLoading(std::vector<uint8_t>(bytes.begin(), bytes.end()),
                                       strPath.toStdString());
    // There is no rollback: whatever Serialize applied before the exception, such as the frame's
    // part, stays applied.
    try {
        Serialize(ar);
    } catch (const CArchiveException& e) {
        m_prompt.Error(e.what());
        return false;
    }
    return true;
}

bool CZentrixDoc::OnSaveDocument(const QString& strPath)
{
    CArchive ar = CArchive::ForStoring(strPath.toStdString());
    // The whole layout is built in memory first, so the file is touched only once the bytes are
    // complete.
    Serialize(ar);
    const std::vector<uint8_t>& bytes = ar.Bytes();
    const auto nSize = static_cast<qint64>(bytes.size());
    // Written beside the old file and renamed over it, so a failed save leaves that intact.
    QSaveFile file(strPath);
    // A failure at any of the three steps leaves the save uncommitted, and the message shows the
    // QSaveFile's own error text.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(reinterpret_cast<const char*>(bytes.data()), nSize) != nSize || !file.commit()) {
        m_prompt.Error(
            QString("Cannot save %1.\n%2").arg(strPath, file.errorString()).toStdString());
        return false;
    }
    return true;
}

void CZentrixDoc::OnLoadLayout()
{
    const QString strPath = m_files.openFile("Load Layout");
    // An empty path means the dialog was cancelled.
    if (strPath.isEmpty()) {
        return;
    }
    OpenDocumentFile(strPath);
    // Even a file that failed to load is listed, so that it can be tried again from the menu.
    AddToRecentFileList(strPath);
}

void CZentrixDoc::OnFileSave()
{
    // With no path yet from a save or an open, Save asks for one just as Save As does.
    if (m_strPathName.isEmpty()) {
        OnFileSaveAs();
    } else {
        DoSave(m_strPathName);
    }
}

void CZentrixDoc::OnFileSaveAs()
{
    const QString strPath = m_files.saveFile(ProposedFileName());
    if (!strPath.isEmpty()) {
        DoSave(strPath);
    }
}

void CZentrixDoc::OnRecentLayout()
{
    if (IsRecentLayoutEnabled()) {
        OpenDocumentFile(m_recentFiles.At(0));
    }
}

bool CZentrixDoc::IsRecentLayoutEnabled() const
{
    return !m_recentFiles.IsEmpty();
}

void CZentrixDoc::OnOpenRecentFile(int index)
{
    // An index outside the list is ignored, so a stale menu entry cannot read past the end.
    if (index < 0 || index >= m_recentFiles.Count()) {
        return;
    }
    const QString strPath = m_recentFiles.At(index);
    if (OpenDocumentFile(strPath)) {
        AddToRecentFileList(strPath);
    } else {
        // The entry that failed is dropped by its index, and the list is written at once so the
        // menu and the stored list agree.
        m_recentFiles.Remove(index);
        m_recentFiles.WriteList();
    }
}

bool CZentrixDoc::OpenDocumentFile(const QString& strPath)
{
    if (!OnOpenDocument(strPath)) {
        return false;
    }
    // The path changes only on success, so a failed open leaves Save writing to the previous file.
    m_strPathName = strPath;
    return true;
}

void CZentrixDoc::ChangeTitle(const QString& strTitle)
{
    m_strTitle = strTitle;
    // The signal is emitted even when the title is unchanged.
    emit titleChanged(m_strTitle);
}

// The title cut where it stops being a plain file name: "No Comm" proposes "No", and a port
// path such as "/dev/pts/7" proposes nothing rather than a place under /dev.
QString CZentrixDoc::ProposedFileName() const
{
    static const QString kNameBreaks = " #%;/\\";
    qsizetype nLength = 0;
    // For "ttyUSB0" no break character occurs, so the loop reaches the end and the whole title is
    // proposed.
    while (nLength < m_strTitle.size() && !kNameBreaks.contains(m_strTitle[nLength])) {
        ++nLength;
    }
    return m_strTitle.left(nLength);
}

void CZentrixDoc::DoSave(const QString& strPath)
{
    // Both the path and the recent list change only after the file was committed.
    if (OnSaveDocument(strPath)) {
        m_strPathName = strPath;
        AddToRecentFileList(strPath);
    }
}

void CZentrixDoc::AddToRecentFileList(const QString& strPath)
{
    m_recentFiles.Add(strPath);
    m_recentFiles.WriteList();
}
