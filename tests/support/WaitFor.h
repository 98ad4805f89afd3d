#pragma once

#include <chrono>
#include <thread>

// Waits until the condition holds or the timeout passes; returns the condition. Tests that
// watch another thread or the far end of a pseudo-terminal use it instead of fixed sleeps.
// The timeout only bounds a failing run: a condition that holds ends the wait at once, so it
// is long enough for a machine loaded by a sanitizer build and parallel tests.
template <typename Condition>
bool WaitFor(Condition condition, std::chrono::milliseconds timeout = std::chrono::seconds(30))
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
