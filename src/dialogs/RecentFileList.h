#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QAction;

class CProfileStore;

// The most recently used files of one kind, newest first, kept in a section of the profile
// as numbered entries: prefix "File" gives File1, File2... Changes stay in memory until
// WriteList. Other instances of the program share the profile and write the same list, so
// WriteList takes the list as the profile holds it now and makes this instance's changes to
// that (a file added moves to the top, a file removed goes), rather than writing its own copy
// over theirs.
class CRecentFileList {
public:
    CRecentFileList(CProfileStore& store, QString strSection, QString strEntryPrefix, int nSize,
                    int nMaxDisplayLength);

    void ReadList();
    void WriteList();

    // The path is made absolute; a path already in the list moves to the top, otherwise the
    // oldest entry drops out when the list is full.
    void Add(const QString& strPath);
    void Remove(int index);

    int Count() const { return static_cast<int>(m_paths.size()); }
    bool IsEmpty() const { return m_paths.isEmpty(); }
    const QString& At(int index) const { return m_paths.at(index); }

    // The bare file name for a file in the current folder, otherwise the path shortened to
    // the display length: the first folder, "...", then as many trailing parts as fit, and
    // always the whole file name even when that alone is longer.
    QString DisplayName(int index) const;
    // The menu item: "&1 " and the display name, with any "&" in it doubled so it shows.
    QString MenuText(int index) const;
    // Shows the list in the menu items kept for it, newest first: with no entry the first
    // item reads strEmptyText, greyed, and the others are hidden.
    void ShowInMenu(const QList<QAction*>& items, const QString& strEmptyText) const;

private:
    struct SChange {
        QString strPath;
        bool bAdded;  // else removed
    };

    QStringList StoredPaths() const;
    void Apply(const SChange& change);
    QString Entry(int index) const;

    CProfileStore& m_store;
    QString m_strSection;
    QString m_strEntryPrefix;
    int m_nSize;
    int m_nMaxDisplayLength;
    QStringList m_paths;
    QList<SChange> m_changes;  // since the list was last read or written
};
