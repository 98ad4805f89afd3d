/*
 * Writes each prompt text to the stream as one prefixed line, then flushes it with std::endl; a
 * question is written with the fixed "answered No" note and always returns false.
 */
#include "session/StderrPrompt.h"

void CStderrPrompt::Message(const std::string& text)
{
    m_stream << kPrefix << OneLine(text) << std::endl;
}

bool CStderrPrompt::Question(const std::string& text)
{
    m_stream << kPrefix << OneLine(text) << kAnsweredNo << std::endl;
    return false;
}

std::string CStderrPrompt::OneLine(const std::string& text)
{
    std::string line;
    bool bBreak = false;
    for (const char c : text) {
        if (c == '\r' || c == '\n') {
            bBreak = true;
            continue;
        }
        // A run of breaks becomes one space, and only once the line has text and another character
        // follows: "\nA\r\nB\n" gives "A B".
        if (bBreak && !line.empty()) {
            line += ' ';
        }
        bBreak = false;
        line += c;
    }
    return line;
}
