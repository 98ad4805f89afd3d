/*
 * Builds a segment's summary from its lines and answers where its blocks lie in the file. CBuilder
 * sorts each line by what CAcquisitionDataLine makes of it and gathers points into blocks of
 * kBlockPoints, each with its span and the offset of its first line. Finish hands the blocks to
 * BuildLevels, which stacks levels until one entry is left. Parse drives a builder over text held
 * in memory. Join puts two adjacent segments together, shifting the later one's offsets and
 * rebuilding the levels.
 */
#include "recording/RecordingSegment.h"

#include <algorithm>
#include <cstring>

#include "channel/AcquisitionDataLine.h"

CRecordingSegment::CBuilder::CBuilder(std::uint64_t nBegin) : m_nBegin(nBegin), m_nEnd(nBegin) {}

bool CRecordingSegment::CBuilder::AddLine(std::string_view line, std::uint64_t nLineStart,
                                          std::uint64_t nLineEnd)
{
    // Once a line has ended the data, every later call is refused unread, so m_nEnd stays at the
    // start of that ending line.
    if (m_bEndsData) {
        return false;
    }
    CGraphData point;
    // A line over kMaxLine counts as End without being parsed at all.
    const CAcquisitionDataLine::EKind kind = line.size() > kMaxLine
                                                 ? CAcquisitionDataLine::EKind::End
                                                 : CAcquisitionDataLine::Read(line, point);
    switch (kind) {
    case CAcquisitionDataLine::EKind::End:
        m_bEndsData = true;
        return false;
    // Skipped and blank lines still enter m_times as lines without a point; only skipped ones are
    // counted.
    case CAcquisitionDataLine::EKind::Skipped:
        ++m_nSkippedLines;
        m_times.AddLine();
        break;
    case CAcquisitionDataLine::EKind::Blank:
        m_times.AddLine();
        break;
    case CAcquisitionDataLine::EKind::Point:
        m_times.AddPoint(point.m_dTime);
        // The block's first point fixes its span and its offset, narrowed to 32 bits, so this
        // holds only while the line starts less than 2^32 bytes after m_nBegin.
        if (m_open.nPoints == 0) {
            m_open.span = SPointSpan::Of(point);
            m_open.nOffset = static_cast<std::uint32_t>(nLineStart - m_nBegin);
        } else {
            m_open.span.Extend(SPointSpan::Of(point));
        }
        ++m_nPoints;
        // With kBlockPoints 64, the 64th point closes the block and the 65th opens a new one with
        // its own offset.
        if (++m_open.nPoints == kBlockPoints) {
            CloseBlock();
        }
        break;
    }
    // Only accepted lines move the end, to just past their line feed.
    m_nEnd = nLineEnd;
    return true;
}

void CRecordingSegment::CBuilder::CloseBlock()
{
    m_blocks.push_back(m_open);
    m_open = {};
}

CRecordingSegment CRecordingSegment::CBuilder::Finish()
{
    // A partly filled last block is kept; with no points, level 0 is empty and BuildLevels clears
    // every level.
    if (m_open.nPoints > 0) {
        CloseBlock();
    }
    CRecordingSegment segment;
    segment.m_nBegin = m_nBegin;
    segment.m_nEnd = m_nEnd;
    segment.m_nPoints = m_nPoints;
    segment.m_nSkippedLines = m_nSkippedLines;
    segment.m_times = m_times;
    segment.m_bEndsData = m_bEndsData;
    m_blocks.shrink_to_fit();
    segment.m_levels.push_back(std::move(m_blocks));
    // The blocks were moved out, so the builder's own block list is spent after this.
    segment.BuildLevels();
    return segment;
}

CRecordingSegment CRecordingSegment::Parse(std::string_view text, std::uint64_t nBegin)
{
    CBuilder builder(nBegin);
    std::size_t nStart = 0;
    // Each line passed ends just before its line feed, so a CR before the feed stays in the line.
    while (nStart < text.size()) {
        const void* pFeed = std::memchr(text.data() + nStart, '\n', text.size() - nStart);
        if (pFeed == nullptr) {
            break;
        }
        const auto nFeed = static_cast<std::size_t>(static_cast<const char*>(pFeed) - text.data());
        if (!builder.AddLine(text.substr(nStart, nFeed - nStart), nBegin + nStart,
                             nBegin + nFeed + 1)) {
            break;
        }
        nStart = nFeed + 1;
    }
    return builder.Finish();
}

CRecordingSegment CRecordingSegment::Join(const CRecordingSegment& earlier,
                                          const CRecordingSegment& later)
{
    CRecordingSegment joined;
    joined.m_nBegin = earlier.m_nBegin;
    joined.m_nEnd = later.m_nEnd;
    joined.m_nPoints = earlier.m_nPoints + later.m_nPoints;
    joined.m_nSkippedLines = earlier.m_nSkippedLines + later.m_nSkippedLines;
    joined.m_times = earlier.m_times;
    joined.m_times.Append(later.m_times);
    // Only the later segment's flag is kept, since the earlier one must not end the data.
    joined.m_bEndsData = later.m_bEndsData;
    std::vector<SBlock> blocks;
    const auto blocksOf = [](const CRecordingSegment& segment) {
        // A segment with no points has no levels, so it adds no blocks.
        return segment.m_levels.empty() ? std::vector<SBlock>{} : segment.m_levels.front();
    };
    blocks = blocksOf(earlier);
    // Offsets of the later segment count from its own start; adding the gap between starts rebases
    // them, e.g. begins at 1000 and 5000 turn offset 10 into 4010.
    const auto nShift = static_cast<std::uint32_t>(later.m_nBegin - earlier.m_nBegin);
    for (SBlock block : blocksOf(later)) {
        block.nOffset += nShift;
        blocks.push_back(block);
    }
    joined.m_levels.push_back(std::move(blocks));
    joined.BuildLevels();
    return joined;
}

void CRecordingSegment::BuildLevels()
{
    // Level 0 was pushed just before each call, so front() exists here.
    if (m_levels.front().empty()) {
        m_levels.clear();
        return;
    }
    // Each entry sums up to kFanOut entries below and keeps the first one's offset; e.g. 130
    // blocks give 3 entries (64, 64, 2), then 1.
    while (m_levels.back().size() > 1) {
        const std::vector<SBlock>& below = m_levels.back();
        std::vector<SBlock> level;
        level.reserve((below.size() + kFanOut - 1) / kFanOut);
        for (std::size_t n = 0; n < below.size(); n += kFanOut) {
            SBlock entry = below[n];
            const std::size_t nLast = std::min(below.size(), n + kFanOut);
            for (std::size_t k = n + 1; k < nLast; ++k) {
                entry.span.Extend(below[k].span);
                entry.nPoints += below[k].nPoints;
            }
            level.push_back(entry);
        }
        m_levels.push_back(std::move(level));
    }
}

std::uint64_t CRecordingSegment::BlockStart(std::size_t nBlock) const
{
    // nBlock must be below the number of level-0 blocks; a segment without points has none.
    return m_nBegin + m_levels.front()[nBlock].nOffset;
}

std::uint64_t CRecordingSegment::BlockEnd(std::size_t nBlock) const
{
    const std::vector<SBlock>& blocks = m_levels.front();
    // A block runs up to the next block's first line, so lines without points that follow its last
    // point belong to it; the last block runs to m_nEnd.
    return nBlock + 1 < blocks.size() ? m_nBegin + blocks[nBlock + 1].nOffset : m_nEnd;
}
