/*
 * Turns an errno value into a user message, with the path put in for %1. Related codes share one
 * pattern; any code not listed, including 0, gets the unknown-error text.
 */
#include "settings/FileErrorText.h"

#include <cerrno>

namespace {

const char* PatternFor(int nErrno)
{
    switch (nErrno) {
        case ENOENT:
            return "%1 was not found.";
        case ENOTDIR:
        // Each of these means that the path itself is unusable as given, not that the file is
        // absent.
        case ENAMETOOLONG:
        case EISDIR:
            return "%1 contains an incorrect path.";
        case EACCES:
        case EPERM:
        case EROFS:
            return "Access to %1 was denied.";
        case EMFILE:
        case ENFILE:
            return "%1 could not be opened because there are too many open files.";
        case ENOSPC:
        case EDQUOT:
            return "Disk full while accessing %1.";
        case EIO:
            return "A hardware I/O error was reported while accessing %1.";
        case ETXTBSY:
        // A busy executable or device is reported as a sharing violation.
        case EBUSY:
            return "A sharing violation occurred while accessing %1.";
        default:
            return "An unknown error occurred while accessing %1.";
    }
}

}  // namespace

std::string CFileErrorText::ForErrno(int nErrno, const QString& strPath)
{
    return QString(PatternFor(nErrno)).arg(strPath).toStdString();
}
