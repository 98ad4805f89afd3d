#include "remote/ScpiErrorQueue.h"

#include <utility>

CScpiErrorQueue::CScpiErrorQueue(size_t nCapacity) : m_nCapacity(nCapacity < 1 ? 1 : nCapacity) {}

void CScpiErrorQueue::Push(SScpiError error)
{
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
