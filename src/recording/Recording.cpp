/*
 * Each With method builds a new recording from a copy and adds a segment's counts through Count,
 * which sums points and skipped lines, joins the line times, keeps the furthest read end and grows
 * the whole span.
 */
#include "recording/Recording.h"

#include <algorithm>
#include <utility>

CRecording::CRecording(std::shared_ptr<const CRecordingFile> pFile, std::uint64_t nDataStart,
                       std::uint64_t nHeaderLines, bool bHeaderWhole)
    : m_pFile(std::move(pFile)),
      m_nDataStart(nDataStart),
      m_nHeaderLines(nHeaderLines),
      m_nReadEnd(nDataStart),
      m_bHeaderWhole(bHeaderWhole)
{
}

CRecording CRecording::WithoutData(std::shared_ptr<const CRecordingFile> pFile)
{
    CRecording recording(std::move(pFile), 0, 0, true);
    recording.m_bEndsData = true;
    recording.m_bHeaderTooLong = true;
    return recording;
}

CRecording CRecording::With(std::shared_ptr<const CRecordingSegment> pSegment) const
{
    CRecording longer = *this;
    // An empty segment is kept only when it ends the data, so that its flag still reaches
    // EndsData.
    if (pSegment->End() == pSegment->Begin() && !pSegment->EndsData()) {
        return longer;  // no line started in its bytes
    }
    longer.Count(*pSegment);
    longer.m_segments.push_back(std::move(pSegment));
    return longer;
}

CRecording CRecording::WithLastReplaced(std::shared_ptr<const CRecordingSegment> pSegment) const
{
    // Built anew rather than copied, so the replaced segment's counts are dropped and every kept
    // segment is counted again.
    CRecording replaced(m_pFile, m_nDataStart, m_nHeaderLines, m_bHeaderWhole);
    replaced.m_segments = m_segments;
    replaced.m_segments.back() = std::move(pSegment);
    for (const auto& pKept : replaced.m_segments) {
        replaced.Count(*pKept);
    }
    return replaced;
}

CRecording CRecording::WithLinesNotRead(std::uint64_t nLines) const
{
    CRecording counted = *this;
    counted.m_nLinesNotRead = nLines;
    return counted;
}

std::optional<std::uint64_t> CRecording::BackStepLine() const
{
    if (!m_times.BackStep()) {
        return std::nullopt;
    }
    return m_nHeaderLines + *m_times.BackStep() + 1;
}

void CRecording::Count(const CRecordingSegment& segment)
{
    m_nPoints += segment.Points();
    m_times.Append(segment.Times());
    m_nSkippedLines += segment.SkippedLines();
    m_nReadEnd = std::max(m_nReadEnd, segment.End());
    m_bEndsData = m_bEndsData || segment.EndsData();
    if (segment.Points() == 0) {
        return;
    }
    if (m_whole) {
        m_whole->Extend(segment.Whole());
    } else {
        m_whole = segment.Whole();
    }
}
