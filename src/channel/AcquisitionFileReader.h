#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "channel/GraphData.h"

// Reads an acquisition file back as time-graph points: the five header lines are skipped, then
// every data line that starts with a time and a value, separated by white space, is one point.
// The first line that does not start with two numbers ends the reading; the points before it
// stay. A header line longer than kMaxHeaderLine characters, or a file that cannot be opened,
// gives no points at all.
//
// The text may be fed in pieces of any size (a line may span two pieces), so a long recording
// is read in blocks instead of being held in memory as a whole.
class CAcquisitionFileReader {
public:
    static constexpr int kHeaderLines = 5;
    static constexpr std::size_t kMaxHeaderLine = 1023;

    // The whole file; false when it cannot be opened or read (the points are then empty).
    static bool ReadFile(const std::string& strPath, std::vector<CGraphData>& points);

    void Feed(std::string_view text);
    // The last line when the text does not end with a line end.
    void Finish();

    std::vector<CGraphData>& Points() { return m_points; }

private:
    void KeepPartOfLine(std::string_view text);
    void TakeLine(std::string_view line);
    void TakeHeaderLine(std::string_view line);
    void TakeDataLine(std::string_view line);

    std::vector<CGraphData> m_points;
    std::string m_partialLine;  // the start of a line cut by the end of a piece
    int m_nHeaderLinesLeft = kHeaderLines;
    bool m_bEnded = false;
};
