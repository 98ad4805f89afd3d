/*
 * Reads one block's bytes with a single positioned read into the kept buffer, then parses them
 * line by line, passing each line that is a point to onPoint.
 */
#include "recording/BlockPoints.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "channel/AcquisitionDataLine.h"
#include "recording/Recording.h"

bool CBlockPoints::Read(const CRecording& recording, const CRecordingSegment& segment,
                        std::size_t nBlock, const FPoint& onPoint)
{
    const std::uint64_t nStart = segment.BlockStart(nBlock);
    m_text.resize(static_cast<std::size_t>(segment.BlockEnd(nBlock) - nStart));
    const long long nRead = recording.File()->ReadAt(nStart, m_text.size(), m_text.data());
    if (nRead != static_cast<long long>(m_text.size())) {
        return false;
    }
    // Lines that are not points do not count down; the block succeeds only when all of its
    // recorded points were found.
    std::uint32_t nLeft = segment.Levels().front()[nBlock].nPoints;
    std::string_view text(m_text);
    while (nLeft > 0 && !text.empty()) {
        std::size_t nFeed = text.find('\n');
        if (nFeed == std::string_view::npos) {
            nFeed = text.size();  // a last line cut by the block's end
        }
        CGraphData point;
        if (CAcquisitionDataLine::Read(text.substr(0, nFeed), point) ==
            CAcquisitionDataLine::EKind::Point) {
            --nLeft;
            onPoint(point);
        }
        // The min keeps a last line cut by the block's end, with no feed after it, from stepping
        // past the text's end.
        text.remove_prefix(std::min(text.size(), nFeed + 1));
    }
    return nLeft == 0;
}
