#include "display/graph/TimeGraph.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "channel/ChannelSnapshots.h"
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

// Said in the plot of a file that shows nothing because it could not be read.
constexpr const char* kCannotOpen = "Cannot open ";
constexpr const char* kCannotRead = "Cannot read ";

std::string UnreadText(const SLoadedPoints& file)
{
    using EEnd = CAcquisitionFileReader::EEnd;
    if (file.read.end != EEnd::CannotOpen && file.read.end != EEnd::CannotRead) {
        return {};
    }
    return (file.read.end == EEnd::CannotOpen ? kCannotOpen : kCannotRead) + file.strPath + ": " +
           std::strerror(file.read.nError);
}

float Step(float fMax, float fMin, double dSteps)
{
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
    if (m_bFrozen != 0 || m_bFileLoaded != 0) {
        return;
    }
    CChannelSnapshots::SSeries series = CChannelSnapshots::Series(channel);
    m_points = std::move(series.m_points);
    m_summary.Build(m_points);
    m_nPoints = static_cast<int32_t>(m_points.size());
    if (m_bAutoY != 0) {
        m_fMaxY = series.m_fMaxY;
        m_fMinY = series.m_fMinY;
    }
    FollowYScale();
}

void CTimeGraph::FollowYScale()
{
    const float fLargest = std::fabs(m_fMaxY) > std::fabs(m_fMinY) ? m_fMaxY : m_fMinY;
    m_nYScaleIndex = theScales.FindScaleIndex(fLargest);
}

bool CTimeGraph::BeginLoad(const std::string& strPath)
{
    m_bAutoX = 1;
    m_bAutoY = 1;
    if (strPath.empty()) {
        ShowLive();
        return false;
    }
    ForgetChannelPoints();
    ShowFile(nullptr);
    m_bFileLoaded = 1;
    m_bLoading = 1;
    return true;
}

void CTimeGraph::ShowLive()
{
    if (m_bFileLoaded != 0) {
        ShowFile(nullptr);
    }
    m_bFileLoaded = 0;
    m_bLoading = 0;
    m_bAutoX = 1;
    m_bAutoY = 1;
}

void CTimeGraph::ForgetChannelPoints()
{
    m_points.clear();
    m_summary = {};
    m_nPoints = static_cast<int32_t>(Points().size());
}

void CTimeGraph::ShowFile(std::shared_ptr<const SLoadedPoints> pFile)
{
    m_pFile = std::move(pFile);
    m_nPoints = static_cast<int32_t>(Points().size());
    m_strUnreadFile.clear();
}

void CTimeGraph::AdoptFile(SLoadedPoints&& loaded)
{
    ShowFile(std::make_shared<const SLoadedPoints>(std::move(loaded)));
    m_strUnreadFile = UnreadText(*m_pFile);
    m_bLoading = 0;
    RecomputeYLimits();
    if (m_nPoints == 0) {
        return;  // the X limits stay as they were
    }
    const std::vector<CGraphData>& points = Points();
    if (m_bAutoX != 0) {
        m_fFileMinX = m_fMinX = points.front().m_fTime;
        m_fFileMaxX = m_fMaxX = points.back().m_fTime;
        m_fSpan = m_fMaxX - m_fMinX;
    }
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
        const CGraphValueSummary::SRange range = Summary().Whole(Points());
        m_fMaxY = range.fMax;
        m_fMinY = range.fMin;
    }
}

void CTimeGraph::SetPlotRect(const QRect& rect)
{
    m_plot = {rect.x(), rect.y(), rect.x() + rect.width(), rect.y() + rect.height()};
}

bool CTimeGraph::PointInPlot(QPoint point) const
{
    return point.x() >= m_plot.left && point.x() < m_plot.right && point.y() >= m_plot.top &&
           point.y() < m_plot.bottom;
}

void CTimeGraph::SetAnchor(QPoint point)
{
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
    if (m_bFileLoaded != 0) {
        m_bAutoX = 0;
        const float fStep = Step(m_fMaxX, m_fMinX, kPanSteps);
        const float fShift = static_cast<float>(from.x() - to.x()) * fStep;
        m_fMaxX += fShift;
        m_fMinX += fShift;
        ClampToFileRange();
    }
    m_bAutoY = 0;
    const float fStep = Step(m_fMaxY, m_fMinY, kPanSteps);
    const float fShift = static_cast<float>(to.y() - from.y()) * fStep;
    m_fMaxY += fShift;
    m_fMinY += fShift;
}

void CTimeGraph::Zoom(int nDelta, bool bTimeAxis)
{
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
    const float fStep = std::max(Step(m_fMaxX, m_fMinX, kZoomSteps), kMinTimeStep);
    // Narrowing by the smallest step must not turn the window inside out.
    if (fWiden < 0.0f && m_fMaxX - m_fMinX - 2.0f * fStep < kMinTimeStep) {
        return;
    }
    m_bAutoX = 0;
    m_fMaxX += fWiden * fStep;
    m_fMinX -= fWiden * fStep;
    m_fSpan = m_fMaxX - m_fMinX;
    ClampToFileRange();
}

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
    if (m_bFileLoaded != 0 && m_bAutoX != 0 && m_nPoints > 0) {
        m_fMaxX = Points().back().m_fTime;
        m_fMinX = Points().front().m_fTime;
    }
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
    frame.strUnreadFile = m_strUnreadFile;
    frame.nSkippedLines = m_pFile ? m_pFile->read.nSkippedLines : 0;
    return frame;
}
