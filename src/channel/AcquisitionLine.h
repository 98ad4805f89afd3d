#pragma once

#include <cstddef>
#include <string_view>

// Formats the lines of the acquisition files into a fixed buffer, so a recording running at
// the full sample rate allocates nothing per line. Numbers are printed as printf's "%g" would
// print the single-precision value widened to double; lines end with CR LF.
class CAcquisitionLine {
public:
    // A data line: "%g" (value) or "%g\t%g" (seconds, value).
    void FormatPoint(float fValue);
    void FormatPoint(float fSeconds, float fValue);
    // A line of the capture replay log: seconds, then each channel's value followed by "(1)"
    // when the replayed pair went to that channel and "(0)" otherwise, tab-separated.
    void FormatSynchronousLog(float fSeconds, float fValue1, bool bToChannel1, float fValue2,
                              bool bToChannel2);

    std::string_view View() const { return {m_buffer, m_nLength}; }

private:
    // Three numbers of at most 13 characters each, separators and the line end fit easily.
    static constexpr std::size_t kCapacity = 96;

    void AppendNumber(float fValue);
    void Append(std::string_view text);

    char m_buffer[kCapacity] = {};
    std::size_t m_nLength = 0;
};
