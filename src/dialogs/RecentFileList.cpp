/*
 * Keeps an in-memory list of recent file paths and records each Add and Remove as a change.
 * WriteList replays those changes over the list freshly read from the profile, then rewrites the
 * section. AbbreviatedPath shortens long paths for the menu.
 */
#include "dialogs/RecentFileList.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>

#include <utility>

#include "settings/ProfileStore.h"

namespace {

QString AbbreviatedPath(const QString& strPath, int nMaxLength)
{
    if (strPath.size() <= nMaxLength) {
        return strPath;
    }
    const QStringList parts = strPath.split('/', Qt::SkipEmptyParts);
    const QString strName = parts.isEmpty() ? strPath : parts.last();
    const QString strHead = '/' + parts.value(0) + "/...";
    QString strTail = '/' + strName;
    // With fewer than three parts there is nothing to elide between the first folder and the name.
    // When head and name alone exceed the limit, only the name is shown.
    if (parts.size() < 3 || strHead.size() + strTail.size() > nMaxLength) {
        return strName;
    }
    for (qsizetype i = parts.size() - 2; i > 0; --i) {
        const QString strLonger = '/' + parts[i] + strTail;
        if (strHead.size() + strLonger.size() > nMaxLength) {
            break;
        }
        strTail = strLonger;
    }
    return strHead + strTail;
}

}  // namespace

CRecentFileList::CRecentFileList(CProfileStore& store, QString strSection, QString strEntryPrefix,
                                 int nSize, int nMaxDisplayLength)
    : m_store(store),
      m_strSection(std::move(strSection)),
      m_strEntryPrefix(std::move(strEntryPrefix)),
      m_nSize(nSize),
      m_nMaxDisplayLength(nMaxDisplayLength)
{
    ReadList();
}

void CRecentFileList::ReadList()
{
    m_store.Sync();
    m_paths = StoredPaths();
    m_changes.clear();
}

void CRecentFileList::WriteList()
{
    m_store.Sync();
    m_paths = StoredPaths();
    // Replays the changes in order on the list just read; the exchange empties m_changes so no
    // change is applied twice.
    for (const SChange& change : std::exchange(m_changes, {})) {
        Apply(change);
    }
    // The section is cleared first, so entries numbered past the new count, such as those left
    // after a removal, do not remain.
    m_store.RemoveSection(m_strSection);
    for (int i = 0; i < Count(); ++i) {
        m_store.WriteProfileString(m_strSection, Entry(i), m_paths[i]);
    }
    m_store.Sync();
}

void CRecentFileList::Add(const QString& strPath)
{
    // Stored clean and absolute so the same file reached through a relative or dotted path matches
    // its existing entry in removeAll.
    m_changes.append({QDir::cleanPath(QFileInfo(strPath).absoluteFilePath()), true});
    Apply(m_changes.last());
}

void CRecentFileList::Remove(int index)
{
    if (index >= 0 && index < Count()) {
        // The path is recorded rather than the index, because that index may name another file in
        // the list WriteList reads.
        m_changes.append({m_paths[index], false});
        Apply(m_changes.last());
    }
}

QStringList CRecentFileList::StoredPaths() const
{
    QStringList paths;
    for (int i = 0; i < m_nSize; ++i) {
        const QString strPath = m_store.GetProfileString(m_strSection, Entry(i));
        if (!strPath.isEmpty()) {
            paths.append(strPath);
        }
    }
    return paths;
}

void CRecentFileList::Apply(const SChange& change)
{
    // Any copy is removed before an added path goes on top, so each path appears once. With size
    // 4, adding e to [a,b,c,d] gives [e,a,b,c,d], and then d drops.
    m_paths.removeAll(change.strPath);
    if (change.bAdded) {
        m_paths.prepend(change.strPath);
    }
    while (Count() > m_nSize) {
        m_paths.removeLast();
    }
}

QString CRecentFileList::DisplayName(int index) const
{
    const QFileInfo file(At(index));
    if (file.absolutePath() == QDir::currentPath()) {
        return file.fileName();
    }
    return AbbreviatedPath(At(index), m_nMaxDisplayLength);
}

QString CRecentFileList::MenuText(int index) const
{
    QString strName = DisplayName(index);
    return QString("&%1 %2").arg(index + 1).arg(strName.replace('&', "&&"));
}

void CRecentFileList::ShowInMenu(const QList<QAction*>& items, const QString& strEmptyText) const
{
    for (int index = 0; index < items.size(); ++index) {
        QAction* pItem = items[index];
        const bool bListed = index < Count();
        if (index == 0) {
            pItem->setEnabled(bListed);
            pItem->setText(bListed ? MenuText(0) : strEmptyText);
        } else {
            pItem->setVisible(bListed);
            if (bListed) {
                pItem->setText(MenuText(index));
            }
        }
    }
}

QString CRecentFileList::Entry(int index) const
{
    return m_strEntryPrefix + QString::number(index + 1);
}
