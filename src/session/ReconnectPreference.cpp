/*
 * The preference lives in one profile entry; with no profile it reads as on.
 */
#include "session/ReconnectPreference.h"

namespace {
constexpr const char* kOn = "1";
constexpr const char* kOff = "0";
}  // namespace

bool CReconnectPreference::IsOn() const
{
    // Only the text "0" turns it off.
    return m_pProfile == nullptr || m_pProfile->GetProfileString(kSection, kEntry) != kOff;
}

void CReconnectPreference::Set(bool bOn)
{
    if (m_pProfile != nullptr) {
        m_pProfile->WriteProfileString(kSection, kEntry, bOn ? kOn : kOff);
    }
}
