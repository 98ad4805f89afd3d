/*
 * Picks the server from the environment, then the profile, then the default, trimming each.
 * Trailing slashes are removed before the fixed path is appended.
 */
#include "shell/UpdateAddress.h"

#include "settings/ProfileStore.h"

std::string CUpdateAddress::Read(const CProfileStore& profile)
{
    QString strServer = qEnvironmentVariable(kEnvironmentVariable).trimmed();
    if (strServer.isEmpty()) {
        strServer = profile.GetProfileString(kSection, kEntry).trimmed();
    }
    if (strServer.isEmpty()) {
        strServer = kDefaultServer;
    }
    while (strServer.endsWith('/')) {
        strServer.chop(1);
    }
    return (strServer + kVersionFilePath).toStdString();
}
