#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace kelvra {

// Everything the unit received, in order: the commands it understood and the input it
// ignored. Written by the unit's I/O thread, read by tests and the command-line program.
class CCommandLog {
public:
    void AddCommand(const std::string& text);
    void AddIgnored(const std::string& text);

    std::vector<std::string> Commands() const;
    std::vector<std::string> Ignored() const;

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_commands;
    std::vector<std::string> m_ignored;
};

}  // namespace kelvra
