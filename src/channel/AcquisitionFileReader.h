#pragma once

#include <cstddef>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "channel/GraphData.h"

// Reads an acquisition file back as time-graph points: the five header lines are skipped, then
// every data line that starts with a time and a value, separated by white space, is one point.
// A line whose numbers a float cannot hold (not finite, or too large) is skipped and counted; a
// number too small for a float reads as 0. The first line that does not start with two numbers
// ends the reading; the points before it stay. A header line longer than kMaxHeaderLine
// characters gives no points at all.
//
// The last line is read only once its line end is there: a recording still being written may
// have its last line half on disk.
//
// The text may be fed in pieces of any size (a line may span two pieces), so a long recording
// is read in blocks instead of being held in memory as a whole.
class CAcquisitionFileReader {
public:
    static constexpr int kHeaderLines = 5;
    static constexpr std::size_t kMaxHeaderLine = 1023;

    enum class EEnd {
        Read,        // to its end
        CannotOpen,  // nError tells why
        CannotRead,  // failed part way; nError tells why
        CalledOff,   // the stop token asked
    };

    struct SResult {
        EEnd end = EEnd::Read;
        int nError = 0;  // errno
        std::size_t nSkippedLines = 0;
    };

    // The whole file, until `stop` asks to stop. The points are empty unless it was read.
    static SResult ReadFile(const std::string& strPath, std::vector<CGraphData>& points,
                            std::stop_token stop = {});

    void Feed(std::string_view text);

    std::vector<CGraphData>& Points() { return m_points; }
    std::size_t SkippedLines() const { return m_nSkippedLines; }

private:
    void KeepPartOfLine(std::string_view text);
    void TakeLine(std::string_view line);
    void TakeHeaderLine(std::string_view line);
    void TakeDataLine(std::string_view line);

    std::vector<CGraphData> m_points;
    std::size_t m_nSkippedLines = 0;
    std::string m_partialLine;  // the start of a line cut by the end of a piece
    int m_nHeaderLinesLeft = kHeaderLines;
    bool m_bEnded = false;
};
