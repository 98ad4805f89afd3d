/*
 * Holds the time graph's state: its points and their value summary, the X and Y limits with their
 * autoscale flags, the plot rectangle and the cursor anchor. Live points come from a channel
 * through UpdateFromChannel, unless the graph is frozen or a file is shown. A file is shown by
 * BeginLoad followed by AdoptFile with the loaded points, and ShowLive returns the graph to live
 * data. Pan and Zoom switch autoscaling off and keep a file's time window within the file. Frame
 * hands the painter a snapshot of all this.
 */
#include "display/TimeGraph.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "channel/DetectorChannel.h"
#include "channel/MonitorScales.h"

namespace {

// A range nothing has widened yet: any value replaces both ends.
constexpr float kEmptyMaxY = -FLT_MAX;
constexpr float kEmptyMinY = FLT_MAX;

// A flat file gets a band of +-10 % around its value.
constexpr double kFlatUpper = 1.1;
constexpr double kFlatLower = 0.9;

// A drag moves the limits by a thousandth of their range per pixel; a wheel step by a tenth.
constexpr double kPanSteps = 1000.0;
constexpr double kZoomSteps = 10.0;
// The time axis never zooms by less than a millisecond.
constexpr float kMinTimeStep = 0.001f;

float Step(float fMax, float fMin, double dSteps)
{
    // Worked in double, then narrowed: a range of 0 to 10 with 1000 steps gives 0.01 per pixel.
    return static_cast<float>((static_cast<double>(fMax) - fMin) / dSteps);
}

}  // namespace

CTimeGraph::CTimeGraph()
{
    m_fMaxX = 10.0f;
    m_fMinX = 0.0f;
}

void CTimeGraph::UpdateFromChannel(CDetectorChannel& channel)
{
    // An anchored cursor or a loaded file keeps the points on show from being replaced by the live
    // series.
    if (m_bFrozen != 0 || m_bFileLoaded != 0) {
        return;
    }
    std::vector<CGraphData> points;
    float fMaxY = 0.0f;
    float fMinY = 0.0f;
    {
        // Only the copy is made under the channel's lock; the summary is built and the points are
        // swapped in after it is released.
        const std::lock_guard lock(channel.Mutex());
        points = channel.m_series.m_points;
        fMaxY = channel.m_series.m_fMaxY;
        fMinY = channel.m_series.m_fMinY;
    }
    CGraphValueSummary summary;
    summary.Build(points);
    ReplacePoints(std::move(points), std::move(summary));
    // With autoscale off, the user's Y limits stay and the series' limits are dropped.
    if (m_bAutoY != 0) {
        m_fMaxY = fMaxY;
        m_fMinY = fMinY;
    }
    FollowYScale();
}

void CTimeGraph::FollowYScale()
{
    // The limit with the larger magnitude keeps its sign: a maximum of 2 and a minimum of -5
    // choose the scale for -5.
    const float fLargest = std::fabs(m_fMaxY) > std::fabs(m_fMinY) ? m_fMaxY : m_fMinY;
    m_nYScaleIndex = theScales.FindScaleIndex(fLargest);
}

void CTimeGraph::ReplacePoints(std::vector<CGraphData>&& points, CGraphValueSummary&& summary)
{
    // The points, their summary and the count change together under one lock.
    const std::lock_guard lock(m_pointsMutex);
    m_points = std::move(points);
    m_summary = std::move(summary);
    m_nPoints = static_cast<int32_t>(m_points.size());
}

bool CTimeGraph::BeginLoad(const std::string& strPath)
{
    m_bAutoX = 1;
    m_bAutoY = 1;
    // An empty path loads nothing: the graph goes back to live data and the caller is told there
    // is nothing to read.
    if (strPath.empty()) {
        ShowLive();
        return false;
    }
    m_bFileLoaded = 1;
    // This stays set until AdoptFile, and while it is set the painter shows only the loading text.
    m_bLoading = 1;
    return true;
}

void CTimeGraph::ShowLive()
{
    // The file's points go at once: a channel that is not in use would otherwise show them as
    // its live series.
    if (m_bFileLoaded != 0) {
        ReplacePoints({}, {});
    }
    m_bFileLoaded = 0;
    m_bLoading = 0;
    m_bAutoX = 1;
    m_bAutoY = 1;
}

void CTimeGraph::AdoptFile(SLoadedPoints&& loaded)
{
    ReplacePoints(std::move(loaded.points), std::move(loaded.summary));
    m_bLoading = 0;
    RecomputeYLimits();
    // With no points and autoscale on, the Y limits are left as the empty range, -FLT_MAX to
    // FLT_MAX.
    if (m_nPoints == 0) {
        return;  // the X limits stay as they were
    }
    if (m_bAutoX != 0) {
        // The window and the file's range are taken from the first and last points' times. The
        // points are thus read as being in time order, which FindIndex's search also relies on.
        m_fFileMinX = m_fMinX = m_points.front().m_fTime;
        m_fFileMaxX = m_fMaxX = m_points.back().m_fTime;
        m_fSpan = m_fMaxX - m_fMinX;
    }
    // A flat file with a value of 5 gets limits of 5.5 and 4.5; a flat file at zero gets 0 to 1.
    if (m_bAutoY != 0 && m_fMaxY == m_fMinY) {
        if (m_fMaxY != 0.0f) {
            m_fMaxY = static_cast<float>(m_fMaxY * kFlatUpper);
            m_fMinY = static_cast<float>(m_fMinY * kFlatLower);
        } else {
            m_fMaxY = 1.0f;
            m_fMinY = 0.0f;
        }
    }
    FollowYScale();
}

void CTimeGraph::RecomputeYLimits()
{
    if (m_bAutoY == 0) {
        return;
    }
    m_fMaxY = kEmptyMaxY;
    m_fMinY = kEmptyMinY;
    if (m_nPoints > 0) {
        const CGraphValueSummary::SRange range = m_summary.Whole(m_points);
        m_fMaxY = range.fMax;
        m_fMinY = range.fMin;
    }
}

void CTimeGraph::SetPlotRect(const QRect& rect)
{
    // Right and bottom are exclusive edges: x 10 with width 100 gives a right edge of 110, which
    // matches PointInPlot's strict tests.
    m_plot = {rect.x(), rect.y(), rect.x() + rect.width(), rect.y() + rect.height()};
    // The painter clears this flag before tracing; setting it here tells a trace in progress that
    // the pane has resized.
    m_bResized = 1;
}

bool CTimeGraph::PointInPlot(QPoint point) const
{
    return point.x() >= m_plot.left && point.x() < m_plot.right && point.y() >= m_plot.top &&
           point.y() < m_plot.bottom;
}

void CTimeGraph::SetAnchor(QPoint point)
{
    // Clicks outside the plot are ignored. An anchor freezes the graph against live updates until
    // Unfreeze.
    if (PointInPlot(point)) {
        m_anchor = point;
        m_bFrozen = 1;
    }
}

void CTimeGraph::Unfreeze()
{
    m_anchor = {0, 0};
    m_marker.x = -1;
    m_marker.y = -1;
    m_bFrozen = 0;
}

// A binary search between nLow and nHigh. It stops as soon as the midpoint, which rounds down,
// reaches either bound. With times 0, 1, 2, 3, fTime 1.5 and bounds 0 and 3: the midpoint 1 raises
// nLow to 1, the midpoint 2 lowers nHigh to 2, and the next midpoint equals nLow, so 1 is
// returned.
int CTimeGraph::FindIndex(const std::vector<CGraphData>& points, float fTime, int nLow, int nHigh)
{
    while (nLow < nHigh) {
        const int nMid = (nLow + nHigh) / 2;
        if (nMid == nHigh || nMid == nLow) {
            return nMid;
        }
        const float fMidTime = points[static_cast<size_t>(nMid)].m_fTime;
        if (fMidTime > fTime) {
            nHigh = nMid;
        } else if (fTime > fMidTime) {
            nLow = nMid;
        } else {
            return nMid;
        }
    }
    return nLow;
}

void CTimeGraph::Pan(QPoint from, QPoint to)
{
    // The time axis is panned only for a loaded file; the live graph keeps its X autoscale.
    if (m_bFileLoaded != 0) {
        m_bAutoX = 0;
        const float fStep = Step(m_fMaxX, m_fMinX, kPanSteps);
        // With a 10 s window, the step is 0.01 s, so dragging 50 pixels right shifts the window
        // 0.5 s earlier.
        const float fShift = static_cast<float>(from.x() - to.x()) * fStep;
        m_fMaxX += fShift;
        m_fMinX += fShift;
        ClampToFileRange();
    }
    m_bAutoY = 0;
    const float fStep = Step(m_fMaxY, m_fMinY, kPanSteps);
    // Dragging down (y growing) raises both Y limits by the same amount.
    const float fShift = static_cast<float>(to.y() - from.y()) * fStep;
    m_fMaxY += fShift;
    m_fMinY += fShift;
}

void CTimeGraph::Zoom(int nDelta, bool bTimeAxis)
{
    // A negative wheel delta widens the range and a positive one narrows it, each by a tenth of
    // the range on each side: 0 to 10 narrows to 1 to 9.
    const float fWiden = nDelta < 0 ? 1.0f : -1.0f;
    if (!bTimeAxis) {
        const float fStep = Step(m_fMaxY, m_fMinY, kZoomSteps);
        m_bAutoY = 0;
        m_fMaxY += fWiden * fStep;
        m_fMinY -= fWiden * fStep;
        return;
    }
    if (m_bFileLoaded == 0) {
        return;
    }
    // A window of 0.005 s would step by 0.0005 s; the floor raises that to 0.001 s.
    const float fStep = std::max(Step(m_fMaxX, m_fMinX, kZoomSteps), kMinTimeStep);
    // Narrowing by the smallest step must not turn the window inside out.
    if (fWiden < 0.0f && m_fMaxX - m_fMinX - 2.0f * fStep < kMinTimeStep) {
        return;
    }
    m_bAutoX = 0;
    m_fMaxX += fWiden * fStep;
    m_fMinX -= fWiden * fStep;
    // The span is kept for ClampToFileRange, which uses it to tell whether the window runs past
    // either end of the file.
    m_fSpan = m_fMaxX - m_fMinX;
    ClampToFileRange();
}

// Each end that passes the file's range is put back onto that range. The tests compare each end
// plus or minus m_fSpan against the file's limits.
void CTimeGraph::ClampToFileRange()
{
    if (m_fFileMinX > m_fMinX) {
        m_fMinX = m_fFileMinX;
    }
    if (m_fMinX + m_fSpan > m_fFileMaxX) {
        m_fMaxX = m_fFileMaxX;
    }
    if (m_fMaxX - m_fSpan < m_fFileMinX) {
        m_fMinX = m_fFileMinX;
    }
    if (m_fMaxX > m_fFileMaxX) {
        m_fMaxX = m_fFileMaxX;
    }
}

STimeGraphFrame CTimeGraph::Frame()
{
    // While X autoscale is on for a file, every frame takes its limits again from the first and
    // last points.
    if (m_bFileLoaded != 0 && m_bAutoX != 0 && m_nPoints > 0) {
        m_fMaxX = m_points.back().m_fTime;
        m_fMinX = m_points.front().m_fTime;
    }
    // The frame is filled with copies of the fields, so drawing works from a fixed snapshot.
    STimeGraphFrame frame;
    frame.plot = m_plot;
    frame.fMaxY = m_fMaxY;
    frame.fMinY = m_fMinY;
    frame.fMaxX = m_fMaxX;
    frame.fMinX = m_fMinX;
    frame.bAutoX = m_bAutoX != 0;
    frame.bFileLoaded = m_bFileLoaded != 0;
    frame.bLoading = m_bLoading != 0;
    frame.nAnchorX = m_anchor.x();
    frame.nYScaleIndex = m_nYScaleIndex;
    frame.strUnit = m_strUnit;
    return frame;
}
