/*
 * Collects a connection's errors in a bounded first-in, first-out deque and accumulates the
 * standard event status bits they raise. Push sets the error's class bit even when the entry
 * itself is lost to overflow. Pop and TakeEventStatus each consume what they return.
 */
#include "remote/ScpiErrorQueue.h"

#include <utility>

// A capacity of 0 becomes 1, so a full queue always has a last entry for Push to overwrite.
CScpiErrorQueue::CScpiErrorQueue(size_t nCapacity) : m_nCapacity(nCapacity < 1 ? 1 : nCapacity) {}

namespace {

// The event bit of an error's class.
int EventOf(int nCode)
{
    switch (ScpiErrorClass(nCode)) {
        case SScpiError::kCommandError:
            return CScpiErrorQueue::kCommandError;
        case SScpiError::kExecutionError:
            return CScpiErrorQueue::kExecutionError;
        case SScpiError::kQueryError:
            return CScpiErrorQueue::kQueryError;
        default:
            return CScpiErrorQueue::kDeviceError;
    }
}

}  // namespace

void CScpiErrorQueue::Push(SScpiError error)
{
    m_nEventStatus |= EventOf(error.nCode);
    if (m_errors.size() < m_nCapacity) {
        m_errors.push_back(std::move(error));
        return;
    }
    m_errors.back() = SScpiError{SScpiError::kQueueOverflow, {}};
}

SScpiError CScpiErrorQueue::Pop()
{
    if (m_errors.empty()) {
        return {};
    }
    SScpiError oldest = std::move(m_errors.front());
    m_errors.pop_front();
    return oldest;
}

int CScpiErrorQueue::TakeEventStatus()
{
    const int nStatus = m_nEventStatus;
    m_nEventStatus = 0;
    return nStatus;
}
