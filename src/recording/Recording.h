#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "recording/PointSpan.h"
#include "recording/RecordingFile.h"
#include "recording/RecordingSegment.h"

// An acquisition file as read so far: its segments in file order, and the file itself, open
// for reading points back. It never changes: a reading that goes on makes a new one that shares
// the segments read before, so a copy costs a few pointers and can be drawn on any thread.
class CRecording {
public:
    CRecording() = default;
    // The data lines start at nDataStart; bHeaderWhole: the five header lines were all there.
    CRecording(std::shared_ptr<const CRecordingFile> pFile, std::uint64_t nDataStart,
               bool bHeaderWhole);

    // A header line too long: the file gives no points at all.
    static CRecording WithoutData(std::shared_ptr<const CRecordingFile> pFile);

    CRecording With(std::shared_ptr<const CRecordingSegment> pSegment) const;
    CRecording WithLastReplaced(std::shared_ptr<const CRecordingSegment> pSegment) const;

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
    // Nothing after the lines read is data: a line that was not two numbers came next.
    bool EndsData() const { return m_bEndsData; }
    bool HeaderWhole() const { return m_bHeaderWhole; }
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
    std::uint64_t m_nDataStart = 0;
    std::uint64_t m_nReadEnd = 0;
    bool m_bEndsData = false;
    bool m_bHeaderWhole = false;
};
