#pragma once

#include "settings/ProfileStore.h"

// Whether the program looks for the unit by itself when the link to it is lost. Kept in the
// profile; on unless the user has turned it off.
class CReconnectPreference {
public:
    explicit CReconnectPreference(CProfileStore& profile) : m_profile(profile) {}

    bool IsOn() const;
    void Set(bool bOn);

private:
    static constexpr const char* kSection = "Settings";
    static constexpr const char* kEntry = "ReconnectAutomatically";

    CProfileStore& m_profile;
};
