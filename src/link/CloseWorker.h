#pragma once

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "common/Pause.h"
#include "link/UnitPort.h"

// Lets the unit go when the main window closes while connected: stops both streams, closes
// the port and signals completion, on a thread of its own so the window can wait for it with
// a limit instead of hanging on a port that does not take its writes.
class CCloseWorker {
public:
    // How long the window waits before it closes anyway.
    static constexpr std::chrono::milliseconds kLongestWait{10000};

    // The port and the pause must outlive the thread even when the window stops waiting for
    // it: the program's port and CSleepPause::Instance() live as long as the program.
    CCloseWorker(CUnitPort& port, CPause& pause) : m_port(port), m_pause(pause) {}
    ~CCloseWorker();
    CCloseWorker(const CCloseWorker&) = delete;
    CCloseWorker& operator=(const CCloseWorker&) = delete;

    // Sets the closing flag (the reader thread stops on it) and starts the worker.
    void Start(std::atomic<int>& bClosing);
    // True when the worker finished within the time given.
    bool WaitForCompletion(std::chrono::milliseconds timeout = kLongestWait);

private:
    static void Run(CUnitPort& port, CPause& pause, std::promise<void> done);

    CUnitPort& m_port;
    CPause& m_pause;
    std::thread m_thread;
    std::future<void> m_done;
};
