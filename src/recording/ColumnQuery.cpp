/*
 * Answers a column query by walking each segment's summary tree from its top level down. An entry
 * wholly before or after the view only sets the nearest point outside it, one with both end times
 * in the same column is added whole, and any other is split into the entries below it until a
 * level-0 block must be read back point by point. One CBlockPoints buffer serves every block read,
 * and the stop token is checked per segment and before each read.
 */
#include "recording/ColumnQuery.h"

#include <algorithm>

#include "recording/BlockPoints.h"

// m_dScale is columns per second, 0 for an empty or inverted range so every Position is 0; e.g.
// dFrom 0, dTo 10 and 100 columns give a scale of 10, so time 2.35 sits at 23.5, column 23, and
// time 10 at 100, clamped to column 99.
CTimeColumns::CTimeColumns(double dFrom, double dTo, int nColumns)
    : m_dFrom(dFrom),
      m_dTo(dTo),
      m_nColumns(nColumns),
      m_dScale(dTo > dFrom ? nColumns / (dTo - dFrom) : 0.0),
      m_dLastColumn(nColumns - 1)
{
}

namespace {

class CColumnWalk {
public:
    CColumnWalk(const CRecording& recording, const CTimeColumns& view, std::stop_token stop)
        : m_recording(recording), m_view(view), m_stop(std::move(stop))
    {
        m_result.columns.resize(static_cast<std::size_t>(view.Columns()));
    }

    CColumnQuery::SResult Run()
    {
        for (const auto& pSegment : m_recording.Segments()) {
            if (m_stop.stop_requested()) {
                m_result.bStopped = true;
                break;
            }
            const auto& levels = pSegment->Levels();
            if (levels.empty()) {
                continue;
            }
            const std::size_t nTop = levels.size() - 1;
            for (std::size_t n = 0; n < levels[nTop].size(); ++n) {
                Visit(*pSegment, nTop, n);
            }
        }
        return std::move(m_result);
    }

private:
    void Visit(const CRecordingSegment& segment, std::size_t nLevel, std::size_t nEntry)
    {
        const SPointSpan& span = segment.Levels()[nLevel][nEntry].span;
        // Entries are met in file order, so each one before the view overwrites the last, while
        // after keeps only the first one met.
        if (span.dLastTime < m_view.From()) {
            m_result.before = CGraphData{span.dLastTime, span.fLast};
            return;
        }
        if (span.dFirstTime > m_view.To()) {
            if (!m_result.after) {
                m_result.after = CGraphData{span.dFirstTime, span.fFirst};
            }
            return;
        }
        // The summary is used whole only when both of the span's end times fall in one column;
        // otherwise the entry is split.
        if (m_view.Contains(span.dFirstTime) && m_view.Contains(span.dLastTime)) {
            const int nColumn = m_view.Column(span.dFirstTime);
            if (nColumn == m_view.Column(span.dLastTime)) {
                Add(nColumn, span);
                return;
            }
        }
        if (nLevel == 0) {
            ReadBlockBack(segment, nEntry);
            return;
        }
        const auto& below = segment.Levels()[nLevel - 1];
        // Each entry above level 0 covers kFanOut entries of the level below; if kFanOut were 16,
        // entry 2 would cover entries 32 to 47, cut short at the level's size.
        const std::size_t nFirst = nEntry * CRecordingSegment::kFanOut;
        const std::size_t nEnd = std::min(below.size(), nFirst + CRecordingSegment::kFanOut);
        for (std::size_t n = nFirst; n < nEnd; ++n) {
            Visit(segment, nLevel - 1, n);
        }
    }

    // The block's points, each into its column.
    void ReadBlockBack(const CRecordingSegment& segment, std::size_t nBlock)
    {
        // A stop asked for in the middle of the walk keeps the columns filled so far and marks the
        // result.
        if (m_stop.stop_requested()) {
            m_result.bStopped = true;
            return;
        }
        if (!m_block.Read(m_recording, segment, nBlock,
                          [this](const CGraphData& point) { Place(point); })) {
            m_result.bReadFailed = true;
        }
    }

    void Place(const CGraphData& point)
    {
        // Each point read back goes to its own column, or becomes the nearest point before or
        // after the view, as a whole span does.
        if (m_view.Contains(point.m_dTime)) {
            Add(m_view.Column(point.m_dTime), SPointSpan::Of(point));
        } else if (point.m_dTime < m_view.From()) {
            m_result.before = point;
        } else if (!m_result.after) {
            m_result.after = point;
        }
    }

    void Add(int nColumn, const SPointSpan& span)
    {
        std::optional<SPointSpan>& column = m_result.columns[static_cast<std::size_t>(nColumn)];
        // A column's first span starts it and each later one extends it, so spans must arrive here
        // in file order.
        if (column) {
            column->Extend(span);
        } else {
            column = span;
        }
    }

    const CRecording& m_recording;
    const CTimeColumns& m_view;
    std::stop_token m_stop;
    CColumnQuery::SResult m_result;
    CBlockPoints m_block;
};

}  // namespace

CColumnQuery::SResult CColumnQuery::Run(const CRecording& recording, const CTimeColumns& view,
                                        std::stop_token stop)
{
    return CColumnWalk(recording, view, std::move(stop)).Run();
}
