/*
 * Opens the file and loads a CStatusFile through an archive. Each way of failing becomes a result
 * carrying the text the user is shown, and the result stays Failed unless the load finishes.
 */
#include "settings/StatusFileReader.h"

#include <QFile>

#include <cerrno>

#include "resources/StatusDlgResource.h"
#include "settings/FileArchiveSource.h"
#include "settings/FileErrorText.h"

CStatusFileReader::SResult CStatusFileReader::Read(const QString& strPath)
{
    SResult result;
    QFile file(strPath);
    // Cleared so that an errno left over from an earlier call is not reported; if open leaves it
    // at 0, EIO is reported instead.
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        result.strError = CFileErrorText::ForErrno(errno != 0 ? errno : EIO, strPath);
        return result;
    }
    CFileArchiveSource source(file);
    CArchive ar = CArchive::ForLoading(source);
    try {
        if (result.file.Load(ar) == CStatusFile::ELoad::WrongVersion) {
            result.load = ELoad::WrongVersion;
            result.strError = Resource::kWrongFileVersionText;
            return result;
        }
    } catch (const CArchiveException& e) {
        // A read error that the source recorded is reported in place of the archive's own message.
        result.strError = source.ReadErrno() != 0
                              ? CFileErrorText::ForErrno(source.ReadErrno(), strPath)
                              : std::string(e.what());
        return result;
    }
    result.load = ELoad::Loaded;
    return result;
}
