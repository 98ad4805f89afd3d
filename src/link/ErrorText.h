#pragma once

#include <mutex>
#include <string>

// The text of the last failure of the serial port, "<message>: (<errno>) <system text>\n",
// optionally followed by advice for the user. It lives in a fixed 256-character store, so a
// long text is cut at 255 characters. Any thread may fail and set it while another reads it.
class CErrorText {
public:
    static constexpr size_t kCapacity = 256;

    void Set(const char* pszMessage, int nError, const char* pszAdvice = "");
    std::string Text() const;

private:
    mutable std::mutex m_mutex;
    char m_szText[kCapacity] = "";
};
