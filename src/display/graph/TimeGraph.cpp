/*
 * Holds one pane's time graph state and the rules that change it. Live points come through
 * UpdateFromChannel, which copies the channel series and rebuilds the summary. A file goes through
 * BeginLoad, then ShowPart for each partial reading and AdoptFile at the end; the last two pass
 * through TakeFile, which swaps the shared file, recomputes automatic Y limits and follows the
 * file's time range. m_bAutoX and m_bAutoY decide whether the limits follow the data; Pan, Zoom
 * and ShowTimes turn them off. Frame copies the state for a drawing.
 */
#include "display/graph/TimeGraph.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <string>

#include "channel/ChannelSnapshots.h"
#include "channel/DetectorChannel.h"
#include "channel/MonitorScales.h"

namespace {

// A range nothing has widened yet: any value replaces both ends.
constexpr float kEmptyMaxY = -FLT_MAX;
// RecomputeYLimits leaves these when neither a file summary nor live points give a range.
constexpr float kEmptyMinY = FLT_MAX;

// A flat file gets a band of +-10 % around its value.
constexpr double kFlatUpper = 1.1;
// Example: a file whose every value is 50 gets limits 45 to 55.
constexpr double kFlatLower = 0.9;

// A drag moves the limits by a thousandth of their range per pixel; a wheel step by a tenth.
constexpr double kPanSteps = 1000.0;
// Example: a 10 s view pans 0.01 s per pixel and zooms 1 s per wheel step at each end.
constexpr double kZoomSteps = 10.0;
// The time axis never zooms by less than a millisecond.
constexpr double kMinTimeStep = 0.001;

// Said in the plot of a file that shows nothing because it could not be read, or holds no point.
constexpr const char* kCannotOpen = "Cannot open ";
constexpr const char* kCannotRead = "Cannot read ";
constexpr const char* kIsEmpty = " is empty";
constexpr const char* kNoPoints = "No points in ";
constexpr const char* kHeaderTooLong = ": a header line is longer than ";
constexpr const char* kCharacters = " characters";
constexpr const char* kHeaderShort = ": it has fewer than ";
constexpr const char* kHeaderLines = " header lines";

// Why a file without points has none.
std::string NoPointsText(const SLoadedFile& file)
{
    const CRecording& recording = file.recording;
    // The checks run from the most specific reason to the plain one.
    if (recording.HeaderTooLong()) {
        return kNoPoints + file.strPath + kHeaderTooLong +
               std::to_string(CRecordingLoad::kMaxHeaderLine) + kCharacters;
    }
    if (!recording.HeaderWhole()) {
        // Without a whole header the data would start at the file's end.
        if (recording.DataStart() == 0) {
            return file.strPath + kIsEmpty;
        }
        return kNoPoints + file.strPath + kHeaderShort +
               std::to_string(CRecordingLoad::kHeaderLines) + kHeaderLines;
    }
    return kNoPoints + file.strPath;
}

std::string UnreadText(const SLoadedFile& file)
{
    using EEnd = CRecordingLoad::EEnd;
    // nError is an errno value, turned into text by strerror.
    if (file.end == EEnd::CannotOpen || file.end == EEnd::CannotRead) {
        return (file.end == EEnd::CannotOpen ? kCannotOpen : kCannotRead) + file.strPath + ": " +
               std::strerror(file.nError);
    }
    // Only a finished reading without points gets a reason; any other end gives an empty text.
    if (file.end == EEnd::Read && file.recording.Points() == 0) {
        return NoPointsText(file);
    }
    return {};
}

float Step(float fMax, float fMin, double dSteps)
{
    // Subtracted in double so that limits such as FLT_MAX and -FLT_MAX do not overflow the
    // difference.
    return static_cast<float>((static_cast<double>(fMax) - fMin) / dSteps);
}

double Step(double dMax, double dMin, double dSteps)
{
    return (dMax - dMin) / dSteps;
}

}  // namespace

CTimeGraph::CTimeGraph()
{
    m_dMaxX = 10.0;
    m_dMinX = 0.0;
}

void CTimeGraph::UpdateFromChannel(CDetectorChannel& channel)
{
    // A frozen graph or a shown file keeps its points; the channel series is not copied.
    if (m_bFrozen != 0 || m_bFileLoaded != 0) {
        return;
    }
    CChannelSnapshots::SSeries series = CChannelSnapshots::Series(channel);
    m_points = std::move(series.m_points);
    m_summary.Build(m_points);
    m_nPoints = static_cast<int32_t>(m_points.size());
    // Only automatic Y takes the series' limits, but the scale follows the limits either way.
    if (m_bAutoY != 0) {
        m_fMaxY = series.m_fMaxY;
        m_fMinY = series.m_fMinY;
    }
    FollowYScale();
}

void CTimeGraph::FollowYScale()
{
    // The limit of greater magnitude picks the scale: max 2 and min -30 use -30.
    const float fLargest = std::fabs(m_fMaxY) > std::fabs(m_fMinY) ? m_fMaxY : m_fMinY;
    m_nYScaleIndex = theScales.FindScaleIndex(fLargest);
}

bool CTimeGraph::BeginLoad(const std::string& strPath)
{
    // Both axes go back to automatic, even for an empty path.
    m_bAutoX = 1;
    m_bAutoY = 1;
    if (strPath.empty()) {
        ShowLive();
        return false;
    }
    // The channel copy goes first; the file holds only its path, so the count becomes zero and the
    // X limits stay until points arrive.
    ForgetChannelPoints();
    auto pNothingYet = std::make_shared<SLoadedFile>();
    pNothingYet->strPath = strPath;
    ShowFile(std::move(pNothingYet));
    m_bFileLoaded = 1;
    m_bLoading = 1;
    m_nLoadingPercent = 0;
    return true;
}

void CTimeGraph::ShowLive()
{
    if (m_bFileLoaded != 0) {
        // Only drops the file; the points stay as ForgetChannelPoints left them, until the next
        // UpdateFromChannel.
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
    // While a file is shown, the count is the file's, not the channel's.
    m_nPoints = m_pFile ? static_cast<int32_t>(m_pFile->recording.Points()) : 0;
}

void CTimeGraph::ShowFile(std::shared_ptr<const SLoadedFile> pFile)
{
    m_pFile = std::move(pFile);
    m_nPoints = m_pFile ? static_cast<int32_t>(m_pFile->recording.Points()) : 0;
    m_strUnreadFile.clear();
}

void CTimeGraph::ShowPart(const CRecording& part, int nPercent)
{
    auto pPart = std::make_shared<SLoadedFile>();
    pPart->recording = part;
    // A partial reading carries no path of its own, so it keeps the one of the file shown so far.
    pPart->strPath = m_pFile ? m_pFile->strPath : std::string();
    m_nLoadingPercent = nPercent;
    TakeFile(std::move(pPart));
}

void CTimeGraph::AdoptFile(SLoadedFile&& loaded)
{
    m_bLoading = 0;
    // The reason is worked out only after TakeFile, from the file just taken over.
    TakeFile(std::make_shared<const SLoadedFile>(std::move(loaded)));
    m_strUnreadFile = UnreadText(*m_pFile);
}

void CTimeGraph::TakeFile(std::shared_ptr<const SLoadedFile> pFile)
{
    // Read before ShowFile replaces m_pFile.
    const bool bHadPoints = m_pFile && m_pFile->recording.Points() > 0;
    ShowFile(std::move(pFile));
    RecomputeYLimits();
    // Returns before FollowFileRange, so a reading without points changes no X limit.
    if (m_nPoints == 0) {
        return;  // the X limits stay as they were
    }
    FollowFileRange(m_pFile->recording, bHadPoints);
    // A flat automatic range gets some height, so the curve has room inside the plot.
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

void CTimeGraph::FollowFileRange(const CRecording& recording, bool bHadPoints)
{
    // A fixed view reaching the old end follows a longer reading. Example: view 20 to 30 s, file
    // end 30 s, new end 32 s: the view shifts by 2 to 22 to 32 s.
    if (bHadPoints && m_bAutoX == 0 && m_dMaxX >= m_dFileMaxX &&
        recording.MaxTime() > m_dFileMaxX) {
        const double dShift = recording.MaxTime() - m_dMaxX;
        m_dMinX += dShift;
        m_dMaxX += dShift;
    }
    m_dFileMinX = recording.MinTime();
    m_dFileMaxX = recording.MaxTime();
    if (m_bAutoX != 0) {
        m_dMinX = m_dFileMinX;
        m_dMaxX = m_dFileMaxX;
    }
}

void CTimeGraph::RecomputeYLimits()
{
    if (m_bAutoY == 0) {
        return;
    }
    m_fMaxY = kEmptyMaxY;
    m_fMinY = kEmptyMinY;
    // A file without a summary keeps the empty sentinels; live points count only when no file is
    // shown.
    if (m_pFile && m_pFile->recording.Whole()) {
        m_fMaxY = m_pFile->recording.Whole()->fMax;
        m_fMinY = m_pFile->recording.Whole()->fMin;
    } else if (!m_pFile && !m_points.empty()) {
        const CGraphValueSummary::SRange range = m_summary.Whole(m_points);
        m_fMaxY = range.fMax;
        m_fMinY = range.fMin;
    }
}

void CTimeGraph::SetPlotRect(const QRect& rect)
{
    // right and bottom lie one past the last pixel, matching PointInPlot's strict comparisons.
    m_plot = {rect.x(), rect.y(), rect.x() + rect.width(), rect.y() + rect.height()};
}

bool CTimeGraph::PointInPlot(QPoint point) const
{
    return point.x() >= m_plot.left && point.x() < m_plot.right && point.y() >= m_plot.top &&
           point.y() < m_plot.bottom;
}

void CTimeGraph::SetAnchor(QPoint point)
{
    // A press outside the plot neither moves the anchor nor freezes the graph.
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

void CTimeGraph::Pan(QPoint from, QPoint to)
{
    if (m_bFileLoaded != 0) {
        m_bAutoX = 0;
        // Dragging left moves the view to later times; each pixel moves both limits by a
        // thousandth of the span.
        const double dShift = (from.x() - to.x()) * Step(m_dMaxX, m_dMinX, kPanSteps);
        m_dMaxX += dShift;
        m_dMinX += dShift;
        ClampToFileRange();
    }
    m_bAutoY = 0;
    const float fStep = Step(m_fMaxY, m_fMinY, kPanSteps);
    // Dragging down raises both Y limits, so the curve moves down with the pointer.
    const float fShift = static_cast<float>(to.y() - from.y()) * fStep;
    m_fMaxY += fShift;
    m_fMinY += fShift;
}

void CTimeGraph::Zoom(int nDelta, bool bTimeAxis)
{
    // A negative delta widens, anything else narrows, including zero.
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
    // Example: view 0 to 0.005 s: the step becomes 0.001; narrowing leaves 0.003 s, so the view
    // becomes 0.001 to 0.004 s.
    const double dStep = std::max(Step(m_dMaxX, m_dMinX, kZoomSteps), kMinTimeStep);
    // Narrowing by the smallest step must not turn the window inside out.
    if (fWiden < 0.0f && m_dMaxX - m_dMinX - 2.0 * dStep < kMinTimeStep) {
        return;
    }
    m_bAutoX = 0;
    m_dMaxX += fWiden * dStep;
    m_dMinX -= fWiden * dStep;
    ClampToFileRange();
}

void CTimeGraph::ClampToFileRange()
{
    // Trims the window at each end of the file's range. Example: file 0 to 100 s, view -5 to 10 s
    // becomes 0 to 10 s.
    const double dSpan = m_dMaxX - m_dMinX;
    if (m_dFileMinX > m_dMinX) {
        m_dMinX = m_dFileMinX;
    }
    if (m_dMinX + dSpan > m_dFileMaxX) {
        m_dMaxX = m_dFileMaxX;
    }
    if (m_dMaxX - dSpan < m_dFileMinX) {
        m_dMinX = m_dFileMinX;
    }
    if (m_dMaxX > m_dFileMaxX) {
        m_dMaxX = m_dFileMaxX;
    }
}

void CTimeGraph::ShowTimes(double dFrom, double dTo)
{
    // These limits are not clamped to the file's range.
    m_bAutoX = 0;
    m_dMinX = dFrom;
    m_dMaxX = dTo;
}

STimeGraphFrame CTimeGraph::Frame()
{
    // Under automatic X with a summarised file, the X limits are reset here, which is why Frame is
    // not const.
    if (m_bFileLoaded != 0 && m_bAutoX != 0 && m_pFile && m_pFile->recording.Whole()) {
        m_dMaxX = m_pFile->recording.MaxTime();
        m_dMinX = m_pFile->recording.MinTime();
    }
    STimeGraphFrame frame;
    frame.plot = m_plot;
    frame.fMaxY = m_fMaxY;
    frame.fMinY = m_fMinY;
    frame.dMaxX = m_dMaxX;
    frame.dMinX = m_dMinX;
    frame.bAutoX = m_bAutoX != 0;
    frame.bFileLoaded = m_bFileLoaded != 0;
    frame.bLoading = m_bLoading != 0;
    // The percentage reads 0 unless a file is loading.
    frame.nLoadingPercent = m_bLoading != 0 ? m_nLoadingPercent : 0;
    frame.nAnchorX = m_anchor.x();
    frame.nYScaleIndex = m_nYScaleIndex;
    frame.strUnit = m_strUnit;
    frame.strUnreadFile = m_strUnreadFile;
    if (m_pFile) {
        const CRecording& recording = m_pFile->recording;
        frame.nSkippedLines = recording.SkippedLines();
        // 0 when the file never steps back in time.
        frame.nBackStepLine = recording.BackStepLine().value_or(0);
        frame.nLinesNotRead = recording.LinesNotRead();
        frame.nLastLineRead = recording.LastLineRead();
    }
    return frame;
}
