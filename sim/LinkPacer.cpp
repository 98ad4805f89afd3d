/*
 * Meters line output on an absolute byte schedule, which SetRate restarts and Sent advances.
 */
#include "sim/LinkPacer.h"

#include <limits>

namespace kelvra {

void CLinkPacer::SetRate(double bytesPerSecond)
{
    m_dRate = bytesPerSecond;
    m_bStarted = false;
}

size_t CLinkPacer::Allowance(double now)
{
    if (m_dRate <= 0.0) {
        return std::numeric_limits<size_t>::max();
    }
    if (!m_bStarted) {
        m_dStart = now;
        m_dSent = 0.0;
        m_bStarted = true;
    }
    double credit = (now - m_dStart) * m_dRate - m_dSent;
    // At the default 92160 bytes/s the cap is 921.6, so at most 921 bytes go out at once.
    const double maxCredit = kMaxCreditSeconds * m_dRate;
    if (credit > maxCredit) {
        m_dStart = now - kMaxCreditSeconds;
        m_dSent = 0.0;
        credit = maxCredit;
    }
    return credit > 0.0 ? static_cast<size_t>(credit) : 0;
}

}  // namespace kelvra
