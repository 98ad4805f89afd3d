/*
 * Returns the stored wait, then doubles it up to kLongest: 1, 2, 4 … 32, 60 s.
 */
#include "mqtt/MqttBackoff.h"

#include <algorithm>

std::chrono::milliseconds CMqttBackoff::Next()
{
    const std::chrono::milliseconds wait = m_next;
    m_next = std::min(m_next * 2, kLongest);
    return wait;
}
