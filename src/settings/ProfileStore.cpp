/*
 * Wraps a QSettings INI file and names each entry "section/entry", so sections become QSettings
 * groups. A missing key reads as an empty string, since an invalid QVariant converts to an empty
 * QString.
 */
#include "settings/ProfileStore.h"

#include <QStandardPaths>

CProfileStore::CProfileStore(const QString& strIniPath)
    : m_settings(strIniPath, QSettings::IniFormat)
{
}

QString CProfileStore::DefaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           "/Zentrix/Zentrix.ini";
}

QString CProfileStore::GetProfileString(const QString& strSection, const QString& strEntry) const
{
    return m_settings.value(Key(strSection, strEntry)).toString();
}

void CProfileStore::WriteProfileString(const QString& strSection, const QString& strEntry,
                                       const QString& strValue)
{
    m_settings.setValue(Key(strSection, strEntry), strValue);
}

void CProfileStore::RemoveSection(const QString& strSection)
{
    // Removing the group name drops the group and every entry beneath it.
    m_settings.remove(strSection);
}

void CProfileStore::Sync()
{
    m_settings.sync();
}

QString CProfileStore::Key(const QString& strSection, const QString& strEntry)
{
    return strSection + '/' + strEntry;
}
