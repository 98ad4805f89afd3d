#pragma once

#include <QSettings>
#include <QString>

// The settings the program keeps between runs (its recent-file lists), as sections of
// entries in an INI file. The program uses the file in the user's configuration folder;
// tests point it at a file of their own.
//
// A "/" in a section name nests groups, and runs of "/" count as one: the status files'
// section "Zentrix//MRUStatus" is the group MRUStatus inside [Zentrix] (entries MRUStatus\1
// to MRUStatus\4), and reading, writing and removing it all name the same group.
class CProfileStore {
public:
    explicit CProfileStore(const QString& strIniPath);

    // ~/.config/Zentrix/Zentrix.ini, or wherever the desktop keeps user configuration.
    static QString DefaultPath();

    // Empty when the entry does not exist.
    QString GetProfileString(const QString& strSection, const QString& strEntry) const;
    void WriteProfileString(const QString& strSection, const QString& strEntry,
                            const QString& strValue);
    void RemoveSection(const QString& strSection);
    // Writes this program's changes out now, and takes in what other instances of the program
    // have written meanwhile: changes are otherwise written later, and the file read once.
    void Sync();

private:
    static QString Key(const QString& strSection, const QString& strEntry);

    QSettings m_settings;
};
