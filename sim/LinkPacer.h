#pragma once

#include <cstddef>

namespace kelvra {

// Keeps the bytes written to the line at or below a byte rate on an absolute schedule: the
// allowance at time t is rate x (t - start) less what was sent, so rounding never adds up
// to drift. Time the line could not be used (nothing to send, the reader not reading) is
// saved up for no more than 10 ms: enough to make up for a late tick on a loaded machine,
// too little for a burst that a real line could never deliver.
class CLinkPacer {
public:
    // 921600 baud with 10 bits (start, 8 data, stop) per byte.
    static constexpr double kLinkBytesPerSecond = 92160.0;

    // Starts a new schedule at the given rate; 0 means no limit.
    void SetRate(double bytesPerSecond);
    // Bytes that may go out at time now (seconds).
    size_t Allowance(double now);
    void Sent(size_t count) { m_dSent += static_cast<double>(count); }

private:
    static constexpr double kMaxCreditSeconds = 0.010;

    double m_dRate = kLinkBytesPerSecond;
    double m_dStart = 0.0;
    double m_dSent = 0.0;
    bool m_bStarted = false;
};

}  // namespace kelvra
