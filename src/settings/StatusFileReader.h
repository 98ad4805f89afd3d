#pragma once

#include <QString>

#include <string>

#include "archive/StatusFile.h"

// Reads a status file from disk, only as far as its format asks: a file of another kind is
// refused after its version, however large it is.
class CStatusFileReader {
public:
    enum class ELoad { Loaded, WrongVersion, Failed };

    struct SResult {
        ELoad load = ELoad::Failed;
        CStatusFile file;      // when loaded
        std::string strError;  // what the user is told otherwise
    };

    static SResult Read(const QString& strPath);
};
