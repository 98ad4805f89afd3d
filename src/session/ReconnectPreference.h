#pragma once

#include "settings/ProfileStore.h"

// Whether the program looks for the unit by itself when the link to it is lost. The window
// keeps it in the profile, on unless the user has turned it off; a run without a window
// always looks, as nobody would be there to connect again.
class CReconnectPreference {
public:
    explicit CReconnectPreference(CProfileStore& profile) : m_pProfile(&profile) {}

    // On, whatever a profile says; Set keeps nothing.
    static CReconnectPreference AlwaysOn() { return CReconnectPreference(nullptr); }

    bool IsOn() const;
    void Set(bool bOn);

private:
    static constexpr const char* kSection = "Settings";
    static constexpr const char* kEntry = "ReconnectAutomatically";

    explicit CReconnectPreference(CProfileStore* pProfile) : m_pProfile(pProfile) {}

    CProfileStore* m_pProfile;  // nullptr: always on
};
