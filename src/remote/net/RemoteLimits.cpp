/*
 * Reads the remote interface's two limits from the profile. One shared reader checks each entry
 * against its range, leaves the default in place when the entry is unusable, and adds one line of
 * explanation for each bad entry.
 */
#include "remote/net/RemoteLimits.h"

#include "settings/ProfileStore.h"

namespace {

// The entry's whole number from nLeast to nMost; otherwise the value stays and the problem
// is told.
void ReadEntry(const CProfileStore& profile, const QString& strSection, const char* pszEntry,
               int nLeast, int nMost, int& nValue, QString& strProblem)
{
    const QString strText = profile.GetProfileString(strSection, pszEntry).trimmed();
    // A missing or blank entry keeps the default and is not reported; only text that is present
    // but unusable is.
    if (strText.isEmpty()) {
        return;
    }
    bool bNumber = false;
    const int nRead = strText.toInt(&bNumber);
    if (bNumber && nRead >= nLeast && nRead <= nMost) {
        nValue = nRead;
        return;
    }
    // nValue still holds the default here, so MaxClients=100 gives "... no whole number from 1 to
    // 64; 4 is used."
    strProblem += QString("The profile's [%1] %2=%3 is no whole number from %4 to %5; %6 is used.\n")
                      .arg(strSection, pszEntry, strText)
                      .arg(nLeast)
                      .arg(nMost)
                      .arg(nValue);
}

}  // namespace

SRemoteLimits SRemoteLimits::Load(const CProfileStore& profile, QString& strProblem)
{
    const QString strSection = kSection;
    SRemoteLimits limits;
    strProblem.clear();
    ReadEntry(profile, strSection, kMaxClientsEntry, 1, kMostClients, limits.nMaxClients,
              strProblem);
    ReadEntry(profile, strSection, kIdleLimitEntry, 0, kMostIdleSeconds, limits.nIdleSeconds,
              strProblem);
    // Removes the newline after the last line, so a single problem has no line break and no
    // problem leaves the string empty.
    strProblem = strProblem.trimmed();
    return limits;
}
