/*
 * Loads broker credentials from one of two sources. The first is a file, accepted only after its
 * type, owner and permission bits are checked on the already open descriptor. The second is a pair
 * of environment variables. FromFile returns the credentials or a reason for the user and closes
 * the descriptor on every path; FromEnvironment returns nothing unless the user variable is set
 * and non-empty.
 */
#include "mqtt/MqttCredentials.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Strips any run of trailing CR and LF, so a file with CRLF line ends gives the same name and
// password.
std::string WithoutLineEnd(std::string strLine)
{
    while (!strLine.empty() && (strLine.back() == '\n' || strLine.back() == '\r')) {
        strLine.pop_back();
    }
    return strLine;
}

}  // namespace

std::variant<SMqttCredentials, std::string> SMqttCredentials::FromFile(const std::string& strPath)
{
    const std::string strWhere = "The MQTT credentials file " + strPath;
    // Opened first and checked through the descriptor, so that what is checked is what is read.
    const int fd = open(strPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        return strWhere + " cannot be opened: " + std::strerror(errno) + ".";
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return strWhere + " is not a regular file.";
    }
    if (info.st_uid != geteuid()) {
        close(fd);
        return strWhere + " belongs to another user; it must be the program's user's own.";
    }
    // Any group or other bit fails: 0640 and even 0601 are refused, while 0600 and 0400 pass.
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        close(fd);
        char szMode[8];
        std::snprintf(szMode, sizeof szMode, "%04o", static_cast<unsigned>(info.st_mode & 07777));
        return strWhere + " may be read by others (mode " + szMode +
               "); let its owner alone read it (chmod 600).";
    }
    // From here on fclose closes the descriptor, so close is needed only if fdopen fails.
    FILE* pFile = fdopen(fd, "r");
    if (pFile == nullptr) {
        close(fd);
        return strWhere + " cannot be read.";
    }
    SMqttCredentials credentials;
    char szLine[1024];
    // Only the first two lines are read; a missing second line leaves the password empty.
    if (std::fgets(szLine, sizeof szLine, pFile) != nullptr) {
        credentials.strUser = WithoutLineEnd(szLine);
    }
    if (std::fgets(szLine, sizeof szLine, pFile) != nullptr) {
        credentials.strPassword = WithoutLineEnd(szLine);
    }
    // Clears the stack buffer that held the lines read.
    std::memset(szLine, 0, sizeof szLine);
    std::fclose(pFile);
    if (credentials.strUser.empty()) {
        return strWhere + " holds no user name (its first line).";
    }
    return credentials;
}

std::optional<SMqttCredentials> SMqttCredentials::FromEnvironment()
{
    const char* pszUser = std::getenv(kUserVariable);
    if (pszUser == nullptr || *pszUser == '\0') {
        return std::nullopt;
    }
    const char* pszPassword = std::getenv(kPasswordVariable);
    // An unset password variable gives an empty password, not a failure.
    return SMqttCredentials{pszUser, pszPassword != nullptr ? pszPassword : ""};
}
