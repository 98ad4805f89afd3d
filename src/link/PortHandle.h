#pragma once

#include <unistd.h>

#include <atomic>

// One open file descriptor of a serial device, closed when the last user lets go of it.
// The port shares it with every read and write in progress, so closing the port from one
// thread never pulls the descriptor from under a read or write on another thread.
class CPortHandle {
public:
    explicit CPortHandle(int fd) : m_fd(fd) {}
    ~CPortHandle() { ::close(m_fd); }
    CPortHandle(const CPortHandle&) = delete;
    CPortHandle& operator=(const CPortHandle&) = delete;

    int Fd() const { return m_fd; }

    // Set when the port lets go of this handle; a write still waiting for room gives up.
    void MarkReleased() { m_bReleased.store(true); }
    bool IsReleased() const { return m_bReleased.load(); }

private:
    const int m_fd;
    std::atomic<bool> m_bReleased{false};
};
