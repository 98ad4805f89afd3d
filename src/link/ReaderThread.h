#pragma once

#include <thread>

#include "link/ReaderContext.h"

// The body of the reader thread: polls the port every millisecond and decodes what arrived
// until the window closes, the port is closed, or the unit goes away. In the last case it
// closes the port itself and posts EDeviceEvent::LinkLost once. Returns 0.
int ReaderThreadProc(const CReaderContext& context);

// Owns the reader thread of one connection: Start() runs ReaderThreadProc, Join() waits for
// it to end (it ends once the port is closed or the closing flag is set).
class CReaderThread {
public:
    CReaderThread() = default;
    ~CReaderThread() { Join(); }
    CReaderThread(const CReaderThread&) = delete;
    CReaderThread& operator=(const CReaderThread&) = delete;

    // What the context refers to must outlive the thread. A reader still running is joined
    // first.
    void Start(const CReaderContext& context);
    void Join();

private:
    std::thread m_thread;
};
