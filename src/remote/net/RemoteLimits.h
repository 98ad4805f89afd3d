#pragma once

#include <QString>

class CProfileStore;

// How many clients the remote interface serves at once, and how long one may stay silent
// before it is closed to make room. The profile's [Remote] section keeps them (MaxClients,
// IdleLimit in seconds); an entry that is missing or no whole number in range keeps its
// default, and the user is told why.
struct SRemoteLimits {
    static constexpr const char* kSection = "Remote";
    static constexpr const char* kMaxClientsEntry = "MaxClients";
    static constexpr const char* kIdleLimitEntry = "IdleLimit";
    static constexpr int kDefaultMaxClients = 4;
    static constexpr int kMostClients = 64;
    static constexpr int kMostIdleSeconds = 7 * 24 * 3600;

    int nMaxClients = kDefaultMaxClients;
    int nIdleSeconds = 0;  // 0: a silent client stays as long as its peer lives

    // The profile's limits; strProblem says what was wrong with them, or is empty.
    static SRemoteLimits Load(const CProfileStore& profile, QString& strProblem);
};
