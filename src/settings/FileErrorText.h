#pragma once

#include <QString>

#include <string>

// What the user reads when a file cannot be opened, read or written: the cause, with the
// file's path in it, as "Access to /home/lab/a.sta was denied.".
class CFileErrorText {
public:
    // The cause as the system reported it in errno.
    static std::string ForErrno(int nErrno, const QString& strPath);
};
