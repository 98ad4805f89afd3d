#pragma once

#include <QPoint>
#include <QRect>

#include <memory>
#include <string>
#include <vector>

#include "channel/GraphSeries.h"
#include "display/graph/GraphValueSummary.h"
#include "display/graph/TimeGraphFrame.h"
#include "recording/RecordingLoad.h"

class CDetectorChannel;

// A file read back for the graph (all of it, or the part read so far) and how the reading went.
struct SLoadedFile {
    CRecording recording;
    std::string strPath;
    CRecordingLoad::EEnd end = CRecordingLoad::EEnd::Read;
    int nError = 0;  // errno, when it could not be read
};

// The time graph of one pane: the points it shows (a copy of the channel's live series, or an
// acquisition file read back), the axis limits, the plot rectangle and the cursor, with the
// rules by which the mouse, the wheel and the graph parameters change them.
//
// Threads: everything here belongs to the UI thread. A loaded file is never changed once it is
// taken over (a longer reading of it replaces it), so a worker drawing it shares it through
// File() and may go on after the graph has let it go.
class CTimeGraph : public CGraphSeries {
public:
    CTimeGraph();

    // Takes over the channel's live series, unless the graph is frozen or shows a file.
    void UpdateFromChannel(CDetectorChannel& channel);
    // Starts showing a file: false for an empty path, which goes back to the live series.
    bool BeginLoad(const std::string& strPath);
    // The part of the file read so far, while it loads, with how much of it that is.
    void ShowPart(const CRecording& part, int nPercent);
    int LoadingPercent() const { return m_nLoadingPercent; }
    // The file when it has been read, or a longer reading of it while it is followed; the
    // limits follow it unless fixed.
    void AdoptFile(SLoadedFile&& loaded);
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

    // A drag inside the plot from `from` to `to`: the picture follows the pointer.
    void Pan(QPoint from, QPoint to);
    // The wheel: Shift alone zooms the time axis of a loaded file, anything else the values.
    // A negative delta (toward the user) widens the range.
    void Zoom(int nDelta, bool bTimeAxis);
    void ClampToFileRange();
    // A fixed view of a loaded file's times, from dFrom to dTo seconds.
    void ShowTimes(double dFrom, double dTo);

    // The copy a drawing reads; with a loaded file under automatic X, the X limits are the
    // file's lowest and highest time.
    STimeGraphFrame Frame();

    // The copy of the channel's points, which the live graph shows.
    const std::vector<CGraphData>& Points() const { return m_points; }
    const CGraphValueSummary& Summary() const { return m_summary; }
    // The loaded file, or the part of it read so far; null when none is shown.
    std::shared_ptr<const SLoadedFile> File() const { return m_pFile; }
    // Why the loaded file shows nothing, when it could not be read or holds no point.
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
    void ShowFile(std::shared_ptr<const SLoadedFile> pFile);
    void TakeFile(std::shared_ptr<const SLoadedFile> pFile);
    // The limits after more of the file is there: automatic ones follow it, and a view of its
    // end moves along with it.
    // bHadPoints: the file shown before had points, so a view of its end is moved.
    void FollowFileRange(const CRecording& recording, bool bHadPoints);

    CGraphValueSummary m_summary;  // of the channel's points
    std::shared_ptr<const SLoadedFile> m_pFile;
    int m_nLoadingPercent = 0;
    std::string m_strUnreadFile;  // why the loaded file shows nothing
};
