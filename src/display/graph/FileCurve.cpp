#include "display/graph/FileCurve.h"

#include "display/graph/ColumnPath.h"
#include "recording/Recording.h"

CFileCurve::CFileCurve(const SPlotEdges& plot, double dMinX, double dMaxX, float fMinY,
                       float fMaxY)
    : m_plot(plot), m_times(dMinX, dMaxX, plot.right - plot.left), m_values(plot, fMinY, fMaxY)
{
}

CFileCurve::STrace CFileCurve::Trace(const CRecording& recording, int nAnchorX,
                                     std::stop_token stop) const
{
    STrace trace;
    if (m_times.Columns() <= 0) {
        return trace;
    }
    const CColumnQuery::SResult columns = CColumnQuery::Run(recording, m_times, stop);
    trace.bStopped = columns.bStopped;
    trace.bReadFailed = columns.bReadFailed;
    if (trace.bStopped) {
        return trace;
    }
    trace.path.reserve(4 * m_times.Columns());
    for (int nColumn = 0; nColumn < m_times.Columns(); ++nColumn) {
        const auto& span = columns.columns[static_cast<std::size_t>(nColumn)];
        if (!span) {
            continue;
        }
        const int nX = m_plot.left + nColumn;
        CColumnPath::Add(trace.path, nX, m_values.Y(span->fFirst), m_values.Y(span->fMin),
                         m_values.Y(span->fMax), m_values.Y(span->fLast));
        if (nX <= nAnchorX) {
            trace.marker.x = nX;
            trace.marker.y = m_values.Y(span->fLast);
            trace.marker.point = {span->dLastTime, span->fLast};
        }
    }
    return trace;
}
