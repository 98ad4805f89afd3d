#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "recording/LineTimes.h"
#include "recording/PointSpan.h"

// The summary of the data lines in one stretch of an acquisition file, from which a picture of
// any part of it can be drawn without its points: the points are cut into blocks of at most
// kBlockPoints, each with its span and where its first line starts, and every further level
// sums up kFanOut entries of the level below. A hundred million points take about 60 MB of
// blocks; the points of a few blocks are read back from the file when a view needs them.
//
// A segment never changes once built, so pictures drawn on other threads share it freely.
class CRecordingSegment {
public:
    static constexpr std::uint32_t kBlockPoints = 64;
    static constexpr std::size_t kFanOut = 64;
    // A data line holds two numbers: a longer one is not a recording's line, and ends the data.
    static constexpr std::size_t kMaxLine = 1023;

    struct SBlock {
        SPointSpan span;
        std::uint32_t nOffset = 0;  // of the block's first line, from the segment's start
        std::uint32_t nPoints = 0;
    };

    // Builds a segment line by line, in the file's order.
    class CBuilder {
    public:
        // nBegin: where the segment's first line starts in the file.
        explicit CBuilder(std::uint64_t nBegin);

        // `line` (without its line feed) starts at nLineStart in the file and ends just before
        // nLineEnd. False once the data has ended: this line and any after it are not data.
        bool AddLine(std::string_view line, std::uint64_t nLineStart, std::uint64_t nLineEnd);
        CRecordingSegment Finish();

    private:
        void CloseBlock();

        std::uint64_t m_nBegin;
        std::uint64_t m_nEnd;
        std::vector<SBlock> m_blocks;
        SBlock m_open;
        std::uint64_t m_nPoints = 0;
        std::uint64_t m_nSkippedLines = 0;
        CLineTimes m_times;
        bool m_bEndsData = false;
    };

    // The lines of `text`, which starts at nBegin in the file; a last line without its line
    // feed is left out.
    static CRecordingSegment Parse(std::string_view text, std::uint64_t nBegin);
    // `later` starts where `earlier` ends; the earlier one must not end the data.
    static CRecordingSegment Join(const CRecordingSegment& earlier, const CRecordingSegment& later);

    // The bytes of the file the segment's lines came from: up to the end of its last line, or
    // to the start of the line that ended the data.
    std::uint64_t Begin() const { return m_nBegin; }
    std::uint64_t End() const { return m_nEnd; }
    std::uint64_t Points() const { return m_nPoints; }
    std::uint64_t SkippedLines() const { return m_nSkippedLines; }
    // A line that does not start with two numbers, or is longer than kMaxLine, came next:
    // nothing after it is data.
    bool EndsData() const { return m_bEndsData; }
    // Its lines (those before a line that ends the data) and their times in file order.
    const CLineTimes& Times() const { return m_times; }

    // Level 0 holds the blocks; entry i of level k + 1 covers entries kFanOut * i up to
    // kFanOut * (i + 1) of level k; the top level has a single entry. Empty for no points.
    const std::vector<std::vector<SBlock>>& Levels() const { return m_levels; }
    // Where block n's lines are in the file.
    std::uint64_t BlockStart(std::size_t nBlock) const;
    std::uint64_t BlockEnd(std::size_t nBlock) const;
    const SPointSpan& Whole() const { return m_levels.back().front().span; }

private:
    void BuildLevels();

    std::uint64_t m_nBegin = 0;
    std::uint64_t m_nEnd = 0;
    std::uint64_t m_nPoints = 0;
    std::uint64_t m_nSkippedLines = 0;
    CLineTimes m_times;
    bool m_bEndsData = false;
    std::vector<std::vector<SBlock>> m_levels;
};
