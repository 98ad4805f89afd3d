#pragma once

#include <cstddef>
#include <string_view>

// Formats the lines of the acquisition files into a fixed buffer, so a recording running at
// the full sample rate allocates nothing per line. Lines end with CR LF; numbers are printed
// as printf's "%g" would print them. A value is the single-precision value widened to double,
// with "%g"'s six significant digits. Seconds keep their microseconds however long the
// recording runs: as many significant digits as the whole seconds take, and six more ("%g"
// still, so trailing zeros are dropped: 1.5 stays "1.5", 3600.25 is "3600.25").
class CAcquisitionLine {
public:
    // A data line: "%g" (value) or "%g\t%g" (seconds, value).
    void FormatPoint(float fValue);
    void FormatPoint(double dSeconds, float fValue);
    // A line of the capture replay log: seconds, then each channel's value followed by "(1)"
    // when the replayed pair went to that channel and "(0)" otherwise, tab-separated.
    void FormatSynchronousLog(double dSeconds, float fValue1, bool bToChannel1, float fValue2,
                              bool bToChannel2);

    std::string_view View() const { return {m_buffer, m_nLength}; }

private:
    // Seconds of at most 19 characters, values of at most 13, separators and the line end fit
    // easily.
    static constexpr std::size_t kCapacity = 96;

    void AppendSeconds(double dSeconds);
    void AppendNumber(double dValue, int nSignificantDigits);
    void Append(std::string_view text);

    char m_buffer[kCapacity] = {};
    std::size_t m_nLength = 0;
};
