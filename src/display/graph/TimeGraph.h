#pragma once

#include <QPoint>
#include <QRect>

#include <memory>
#include <string>
#include <vector>

#include "channel/AcquisitionFileReader.h"
#include "channel/GraphSeries.h"
#include "display/graph/GraphValueSummary.h"
#include "display/graph/TimeGraphFrame.h"

class CDetectorChannel;

// A file read back for the graph, with the summary of its values and how the reading went.
struct SLoadedPoints {
    std::vector<CGraphData> points;
    CGraphValueSummary summary;
    std::string strPath;
    CAcquisitionFileReader::SResult read;
};

// The time graph of one pane: the points it shows (a copy of the channel's live series, or an
// acquisition file read back), the axis limits, the plot rectangle and the cursor, with the
// rules by which the mouse, the wheel and the graph parameters change them.
//
// Threads: everything here belongs to the UI thread. A loaded file is never changed once it is
// taken over, so a worker drawing it shares it through File() and may go on after the graph
// has let it go.
class CTimeGraph : public CGraphSeries {
public:
    CTimeGraph();

    // Takes over the channel's live series, unless the graph is frozen or shows a file.
    void UpdateFromChannel(CDetectorChannel& channel);
    // Starts showing a file: false for an empty path, which goes back to the live series.
    bool BeginLoad(const std::string& strPath);
    // The file's points, when it has been read; the limits follow them unless fixed.
    void AdoptFile(SLoadedPoints&& loaded);
    void ShowLive();
    // The copy of the channel's points goes, until the next update from a channel: it belongs
    // to the channel shown until now.
    void ForgetChannelPoints();

    // The plot rectangle after the pane's size changed.
    void SetPlotRect(const QRect& rect);
    bool PointInPlot(QPoint point) const;
    void SetAnchor(QPoint point);
    void Unfreeze();
    void RecomputeYLimits();
    // Binary search of the points' times between indices nLow and nHigh.
    static int FindIndex(const std::vector<CGraphData>& points, float fTime, int nLow, int nHigh);

    // A drag inside the plot from `from` to `to`: the picture follows the pointer.
    void Pan(QPoint from, QPoint to);
    // The wheel: Shift alone zooms the time axis of a loaded file, anything else the values.
    // A negative delta (toward the user) widens the range.
    void Zoom(int nDelta, bool bTimeAxis);
    void ClampToFileRange();

    // The copy a drawing reads; with a loaded file under automatic X, the X limits are the
    // file's first and last time.
    STimeGraphFrame Frame();

    // What is shown: the loaded file's points, or else the copy of the channel's.
    const std::vector<CGraphData>& Points() const { return m_pFile ? m_pFile->points : m_points; }
    const CGraphValueSummary& Summary() const { return m_pFile ? m_pFile->summary : m_summary; }
    std::shared_ptr<const SLoadedPoints> File() const { return m_pFile; }
    // Why the loaded file shows nothing, when it could not be read.
    const std::string& UnreadFileText() const { return m_strUnreadFile; }

    SPlotEdges m_plot;
    QPoint m_anchor;
    SCursorMarker m_marker;
    int32_t m_bFrozen = 0;
    std::string m_strUnit = "W";
    int32_t m_nYScaleIndex = 0;
    int32_t m_bFileLoaded = 0;
    int32_t m_bLoading = 0;

private:
    void FollowYScale();
    void ShowFile(std::shared_ptr<const SLoadedPoints> pFile);

    CGraphValueSummary m_summary;  // of the channel's points
    std::shared_ptr<const SLoadedPoints> m_pFile;
    std::string m_strUnreadFile;  // why the loaded file shows nothing
};
