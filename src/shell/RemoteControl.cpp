/*
 * Starts and stops the remote service at an address taken from the command line or the profile,
 * and keeps the menu's choice in the profile. Every listen first reloads the profile's limits, and
 * problems are reported through the prompt.
 */
#include "shell/RemoteControl.h"

namespace {
constexpr const char* kOn = "1";
constexpr const char* kOff = "0";
}  // namespace

CRemoteControl::CRemoteControl(CProgramInstrument::SParts parts, CProfileStore& profile,
                               CPrompt& prompt)
    : m_service(WithStatusDialogTest(std::move(parts))), m_profile(profile), m_prompt(prompt)
{
}

CProgramInstrument::SParts CRemoteControl::WithStatusDialogTest(CProgramInstrument::SParts parts)
{
    // The lambda captures this, so the service's Status dialog test reads the counter that live
    // CStatusDialogRun objects raise; it is true while any run is open.
    parts.isStatusDialogOpen = [this] { return m_nStatusDialogRuns > 0; };
    return parts;
}

void CRemoteControl::Start(const QString& strAddressForThisRun)
{
    if (!strAddressForThisRun.isEmpty()) {
        ListenOrTell(strAddressForThisRun);
    } else if (m_profile.GetProfileString(kSection, kEnabledEntry) == kOn) {
        ListenOrTell(ProfileAddress());
    }
}

void CRemoteControl::Toggle()
{
    if (IsOn()) {
        m_service.Close();
        m_profile.WriteProfileString(kSection, kEnabledEntry, kOff);
        return;
    }
    const QString strAddress = ProfileAddress();
    // A failed listen writes nothing, so Enabled keeps its old value and the item stays off.
    if (ListenOrTell(strAddress)) {
        m_profile.WriteProfileString(kSection, kEnabledEntry, kOn);
        // Written out, so that the user finds the entry to change.
        m_profile.WriteProfileString(kSection, kAddressEntry, strAddress);
    }
}

QString CRemoteControl::ProfileAddress() const
{
    const QString strAddress = m_profile.GetProfileString(kSection, kAddressEntry);
    return strAddress.isEmpty() ? QString(kDefaultAddress) : strAddress;
}

bool CRemoteControl::ListenOrTell(const QString& strAddress)
{
    QString strProblem;
    m_service.SetLimits(SRemoteLimits::Load(m_profile, strProblem));
    // A problem with the limits only warns; listening still goes ahead with whatever limits Load
    // returned.
    if (!strProblem.isEmpty()) {
        m_prompt.Warning(strProblem.toStdString());
    }
    const QString strError = m_service.Listen(strAddress);
    if (!strError.isEmpty()) {
        m_prompt.Error(strError.toStdString());
        return false;
    }
    return true;
}
