/*
 * Reads m_fValue under the channel's mutex and returns a copy.
 */
#include "channel/ChannelValue.h"

#include <mutex>

float CChannelValue::Of(const CDetectorChannel& channel)
{
    const std::lock_guard lock(channel.Mutex());
    return channel.m_fValue;
}
