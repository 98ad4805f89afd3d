#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string>

// What the main window knows about its link to the unit. The window owns one; the link
// sequences fill it in. The two flags are polled by the reader thread, hence atomic.
struct CLinkState {
    std::string m_strVersion = "N/A";    // the unit's answer to "*VER", kept after a disconnect
    int m_bStatusValid = 0;              // result of the last status read
    uint32_t m_dwConnectTime = 0;        // tick count when the reader thread was started
    std::atomic<int> m_bClosing{0};      // the window is closing: the reader must stop
    std::atomic<int> m_bSynchronous{0};  // both channels are read four bytes at a time
    // Channels 1 and 2: whether the last connection or Status run started the stream.
    std::array<int, 2> m_bStreamStarted{};
    // Channels 1 and 2: whether the last connection read the head record (one not read keeps
    // the record it had, which may be none).
    std::array<int, 2> m_bHeadRead{};
    // Where the unit was found, to look for it there again should it be lost: the port as
    // opened, and the stable link that led to it then (empty: none).
    std::string m_strPortPath;
    std::string m_strStableLink;
};
