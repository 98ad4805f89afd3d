#pragma once

#include <QObject>
#include <QString>

class CArchive;
class CFilePrompt;
class CFrameLayout;
class CPaneGrid;
class CPrompt;
class CRecentFileList;

// The program's one document. It holds no measurements: it is the layout of the main window
// (size, split arrangement, each pane's mode and channel), saved to and loaded from layout
// files, and its title tells whether a port is chosen: the port's name, or "No Comm".
//
// Layout file: 32-bit little-endian integers, nothing else: the version 2000, the main
// window's part (CFrameLayout), then each view's mode and channel in the pane grid's order.
class CZentrixDoc : public QObject {
    Q_OBJECT

public:
    static constexpr char kNoCommTitle[] = "No Comm";

    // `views` is the pane grid whose panes are the document's views.
    CZentrixDoc(CFrameLayout& frame, CPaneGrid& views, CPrompt& prompt, CFilePrompt& files,
                CRecentFileList& recentFiles, QObject* pParent = nullptr);

    void Serialize(CArchive& ar);

    const QString& GetTitle() const { return m_strTitle; }
    // Takes only "No Comm" and titles starting with "COM" (letter case matters); anything
    // else, such as a file name, is ignored. Port names on this system look like "ttyUSB0"
    // or "/dev/pts/7", so the link sets a port's name through SetPortTitle instead.
    void SetTitle(const QString& strTitle);
    // Any port name the link reports becomes the title; an empty one is ignored.
    void SetPortTitle(const QString& strPortName);
    // The new-document command: the title goes back to "No Comm", the saved path is forgotten.
    bool OnNewDocument();

    // Read and apply a layout file; failures are reported to the user. A file of 0 bytes
    // holds no layout and changes nothing.
    bool OnOpenDocument(const QString& strPath);
    bool OnSaveDocument(const QString& strPath);
    // Opens a layout file as "Load Layout" does: it becomes the document's file.
    bool OpenDocumentFile(const QString& strPath);

    // The Layout menu. A layout that loads, from a file dialog or the recent list, becomes the
    // document's file: Save writes to it from then on.
    void OnLoadLayout();
    void OnFileSave();
    void OnFileSaveAs();
    // The first recent file; the item is greyed while the list is empty.
    void OnRecentLayout();
    bool IsRecentLayoutEnabled() const;
    // The further recent files (index 1 to 3); an entry that fails to open leaves the list.
    void OnOpenRecentFile(int index);

signals:
    void titleChanged(const QString& strTitle);

private:
    void ChangeTitle(const QString& strTitle);
    QString ProposedFileName() const;
    void DoSave(const QString& strPath);
    void AddToRecentFileList(const QString& strPath);

    CFrameLayout& m_frame;
    CPaneGrid& m_views;
    CPrompt& m_prompt;
    CFilePrompt& m_files;
    CRecentFileList& m_recentFiles;
    QString m_strTitle = kNoCommTitle;
    QString m_strPathName;  // where Save writes without asking; empty until a save or open
};
