#pragma once

#include <chrono>
#include <thread>

// The fixed waits of the unit's protocol: the unit answers a command within a known time and
// nothing tells us when it is done. On the user-interface thread the program's pause keeps the
// window painting; tests make it instant or record it.
class CPause {
public:
    virtual ~CPause() = default;
    virtual void Pause(int nMilliseconds) = 0;
};

// The pause of threads that have no window to keep alive, such as the close worker.
class CSleepPause final : public CPause {
public:
    void Pause(int nMilliseconds) override
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(nMilliseconds));
    }

    static CSleepPause& Instance()
    {
        static CSleepPause pause;
        return pause;
    }
};
