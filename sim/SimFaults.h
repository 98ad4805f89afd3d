#pragma once

#include <array>
#include <cstdint>

namespace kelvra {

enum class EReplyFault {
    None,
    Short,    // only the first half of the reply goes out
    Missing,  // no reply at all
};

// Faults the simulated unit injects; all may be changed while it runs. Per-input arrays are
// indexed by input number - 1.
struct CSimFaults {
    int m_nBadPairEvery = 0;               // every Nth sample pair fits neither channel (0: never)
    int m_nDropByteEvery = 0;              // every Nth sample pair loses its second byte (0: never)
    std::array<bool, 2> m_statusIndex8{};  // the status reply's last record has index 8
    std::array<EReplyFault, 2> m_statusReply{};
    std::array<EReplyFault, 2> m_connectorReply{};
    // Hang the line up once this many more bytes have gone out (0: never).
    uint64_t m_nHangUpAfterBytes = 0;
    // Drop out once this many more bytes have gone out on a line (0: never): the line hangs
    // up, and m_dDropOutSeconds later the unit is back, as after a power cycle, on a new
    // terminal. Each new line drops out again after as many bytes.
    uint64_t m_nDropOutAfterBytes = 0;
    double m_dDropOutSeconds = 3.0;
    // Above 1 the stream fills a line this many times faster than the link can carry.
    double m_dRateFactor = 1.0;
};

}  // namespace kelvra
