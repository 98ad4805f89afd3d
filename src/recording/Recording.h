#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "recording/LineTimes.h"
#include "recording/PointSpan.h"
#include "recording/RecordingFile.h"
#include "recording/RecordingSegment.h"

// An acquisition file as read so far: its segments in file order, and the file itself, open
// for reading points back. It never changes: a reading that goes on makes a new one that shares
// the segments read before, so a copy costs a few pointers and can be drawn on any thread.
class CRecording {
public:
    CRecording() = default;
    // The data lines start at nDataStart, after nHeaderLines lines; bHeaderWhole: the header
    // lines were all there.
    CRecording(std::shared_ptr<const CRecordingFile> pFile, std::uint64_t nDataStart,
               std::uint64_t nHeaderLines, bool bHeaderWhole);

    // A header line too long: the file gives no points at all.
    static CRecording WithoutData(std::shared_ptr<const CRecordingFile> pFile);

    CRecording With(std::shared_ptr<const CRecordingSegment> pSegment) const;
    CRecording WithLastReplaced(std::shared_ptr<const CRecordingSegment> pSegment) const;
    // Once the data has ended: how many lines the file has from the one that ended it on.
    CRecording WithLinesNotRead(std::uint64_t nLines) const;

    const std::shared_ptr<const CRecordingFile>& File() const { return m_pFile; }
    const std::vector<std::shared_ptr<const CRecordingSegment>>& Segments() const
    {
        return m_segments;
    }
    std::uint64_t Points() const { return m_nPoints; }
    std::uint64_t SkippedLines() const { return m_nSkippedLines; }
    // The first and last point's time and value, the lowest and highest value; empty without
    // points.
    const std::optional<SPointSpan>& Whole() const { return m_whole; }
    // The lowest and highest time; valid with points. The times of a file need not grow.
    double MinTime() const { return m_times.MinTime(); }
    double MaxTime() const { return m_times.MaxTime(); }
    // The number (from 1) of the file's first line whose time is below the point's before it.
    std::optional<std::uint64_t> BackStepLine() const;
    // Nothing after the lines read is data: a line that was not two numbers, or too long for
    // one, came next.
    bool EndsData() const { return m_bEndsData; }
    // The number of the last line read, header lines included.
    std::uint64_t LastLineRead() const { return m_nHeaderLines + m_times.Lines(); }
    // With EndsData: the lines from the one that ended the data to the file's end.
    std::uint64_t LinesNotRead() const { return m_nLinesNotRead; }
    bool HeaderWhole() const { return m_bHeaderWhole; }
    // A header line was too long: not an acquisition file.
    bool HeaderTooLong() const { return m_bHeaderTooLong; }
    std::uint64_t DataStart() const { return m_nDataStart; }
    // Where the lines read so far end: lines written later start here.
    std::uint64_t ReadEnd() const { return m_nReadEnd; }

private:
    void Count(const CRecordingSegment& segment);

    std::shared_ptr<const CRecordingFile> m_pFile;
    std::vector<std::shared_ptr<const CRecordingSegment>> m_segments;
    std::uint64_t m_nPoints = 0;
    std::uint64_t m_nSkippedLines = 0;
    std::optional<SPointSpan> m_whole;
    CLineTimes m_times;
    std::uint64_t m_nDataStart = 0;
    std::uint64_t m_nHeaderLines = 0;
    std::uint64_t m_nReadEnd = 0;
    std::uint64_t m_nLinesNotRead = 0;
    bool m_bEndsData = false;
    bool m_bHeaderWhole = false;
    bool m_bHeaderTooLong = false;
};
