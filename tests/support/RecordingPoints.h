/*
 * Lets tests compare and print CGraphData and pull every data point back out of a recording's
 * file, parsing each line with the program's acquisition-line reader.
 */
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "channel/AcquisitionDataLine.h"
#include "recording/Recording.h"

// Found by the comparisons of the standard containers.
inline bool operator==(const CGraphData& a, const CGraphData& b)
{
    // Exact comparison of both fields, with no tolerance.
    return a.m_dTime == b.m_dTime && a.m_fValue == b.m_fValue;
}

// gtest calls PrintTo to show a point in failure messages.
inline void PrintTo(const CGraphData& point, std::ostream* pStream)
{
    *pStream << "{" << point.m_dTime << ", " << point.m_fValue << "}";
}

// Every point of a recording, read back block by block as a zoomed view reads them.
inline std::vector<CGraphData> AllPoints(const CRecording& recording)
{
    std::vector<CGraphData> points;
    std::string text;
    for (const auto& pSegment : recording.Segments()) {
        // A segment without levels has no blocks to read and is skipped.
        if (pSegment->Levels().empty()) {
            continue;
        }
        // The first level's size is taken as the segment's block count; BlockStart and BlockEnd
        // give each block's byte range in the file.
        for (std::size_t n = 0; n < pSegment->Levels().front().size(); ++n) {
            text.resize(pSegment->BlockEnd(n) - pSegment->BlockStart(n));
            if (recording.File()->ReadAt(pSegment->BlockStart(n), text.size(), text.data()) !=
                static_cast<long long>(text.size())) {
                // A short or failed read returns no points at all rather than a partial list.
                return {};
            }
            std::size_t nStart = 0;
            while (nStart < text.size()) {
                std::size_t nFeed = text.find('\n', nStart);
                // A block's last line may lack a newline; it is then parsed up to the end of the
                // block.
                nFeed = nFeed == std::string::npos ? text.size() : nFeed;
                CGraphData point;
                // Lines that Read does not classify as a Point are dropped.
                if (CAcquisitionDataLine::Read(std::string_view(text).substr(nStart, nFeed - nStart),
                                               point) == CAcquisitionDataLine::EKind::Point) {
                    points.push_back(point);
                }
                nStart = nFeed + 1;
            }
        }
    }
    return points;
}
