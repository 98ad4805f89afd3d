#pragma once

#include <chrono>

// How long to wait before the next attempt at a broker that could not be reached or refused
// the login: doubling from one second up to a minute, so that a broker down for hours or a
// wrong password costs the broker one attempt a minute, and back to a second once connected.
class CMqttBackoff {
public:
    static constexpr std::chrono::milliseconds kFirst{1000};
    static constexpr std::chrono::milliseconds kLongest{60000};

    // The wait before the next attempt, each longer than the last.
    std::chrono::milliseconds Next();
    void Reset() { m_next = kFirst; }

private:
    std::chrono::milliseconds m_next = kFirst;
};
