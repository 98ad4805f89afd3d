/*
 * Appends received text to one of two lists under one mutex; the readers copy a list under the
 * same lock, so callers get a snapshot that later writes leave unchanged.
 */
#include "sim/CommandLog.h"

namespace kelvra {

void CCommandLog::AddCommand(const std::string& text)
{
    std::lock_guard lock(m_mutex);
    m_commands.push_back(text);
}

void CCommandLog::AddIgnored(const std::string& text)
{
    std::lock_guard lock(m_mutex);
    m_ignored.push_back(text);
}

std::vector<std::string> CCommandLog::Commands() const
{
    std::lock_guard lock(m_mutex);
    return m_commands;
}

std::vector<std::string> CCommandLog::Ignored() const
{
    std::lock_guard lock(m_mutex);
    return m_ignored;
}

}  // namespace kelvra
