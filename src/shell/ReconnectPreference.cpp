/*
 * Stores the reconnect choice in the profile as "1" or "0"; any stored text other than "0" reads
 * as on.
 */
#include "shell/ReconnectPreference.h"

namespace {
constexpr const char* kOn = "1";
constexpr const char* kOff = "0";
}  // namespace

bool CReconnectPreference::IsOn() const
{
    return m_profile.GetProfileString(kSection, kEntry) != kOff;
}

void CReconnectPreference::Set(bool bOn)
{
    m_profile.WriteProfileString(kSection, kEntry, bOn ? kOn : kOff);
}
