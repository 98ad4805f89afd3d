#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "display/graph/BackgroundJob.h"
#include "display/graph/TimeGraph.h"

class CDetectorChannel;
class CPrompt;
class QPainter;
class QRect;
class QWidget;

// The "Graphic" mode of a pane: its time graph, the workers that read a file back, follow its
// growth and draw a loaded file's picture, and what the mouse does to the graph.
//
// The live graph is drawn on the UI thread at every repaint. A loaded file may hold a hundred
// million points, so its picture is drawn by a worker into an image and shown when it is done;
// until then the pane keeps showing the previous picture. While the file is read, the part read
// so far is drawn a few times a second, and can be panned and zoomed. A picture is drawn again
// only when something it shows has changed. Whatever replaces a file or its picture calls off
// the worker still busy with the old one, without waiting for it.
class CTimeGraphMode final {
public:
    // `bPaused` is the pane's pause, which freezes the graph. `pictureDrawn` runs each time a
    // new picture of a whole loaded file is there to be shown.
    CTimeGraphMode(QWidget& view, CPrompt& prompt, bool& bPaused,
                   std::function<void()> pictureDrawn);

    CTimeGraph& Graph() { return m_graph; }
    bool IsLoading() const { return m_graph.m_bLoading != 0; }
    bool ShowsFile() const { return m_graph.m_bFileLoaded != 0; }
    // How many pictures of a loaded file the worker has finished so far.
    int PicturesDrawn() const { return m_nPicturesDrawn; }

    // "Graphic": back to the live series with automatic ranges.
    void ShowLive();
    // Reads the channel's acquisition file on a worker, once the recording's buffered lines
    // are on disk; an empty file name goes back to the live series.
    void Load(CDetectorChannel& channel);
    // Reads an acquisition file that no recording of this program writes.
    void LoadPath(const std::string& strPath);
    // Why the file shown could not be read; empty when it was, or while it is read.
    const std::string& UnreadFileText() const { return m_graph.UnreadFileText(); }
    // A picture being drawn at the old size is called off.
    void Resize(const QRect& plotRect);
    // "Follow": a file shown is read again for the lines written since, once a second.
    void SetFollow(bool bFollow);
    bool Follows() const { return m_followTimer.isActive(); }

    void Paint(QPainter& painter, CDetectorChannel& channel, const std::string& strTitle,
               const std::string& strUnit);

    void OnPress(QPoint point);
    void OnRelease() { m_bPanning = false; }
    void OnMove(QPoint point);
    // Inside the plot (or while a file loads): freeze with the cursor, or resume. Outside it:
    // the graph parameters.
    void OnDoubleClick(QPoint point, CDetectorChannel& channel);
    void OnWheel(int nDelta, bool bShiftOnly);
    // While paused, the cursor follows the pointer.
    void FollowPointer(QPoint point);

private:
    // What a loaded file's picture shows; a picture is drawn again when this changes.
    struct SPictureKey {
        STimeGraphFrame frame;
        QSize size;
        std::string strTitle;
        int nPointsVersion = -1;

        bool operator==(const SPictureKey&) const = default;
    };

    // A channel to flush first, when its recording may be writing the file.
    void StartLoading(const std::string& strPath, CDetectorChannel* pRecording);
    // While a file loads: the part read so far.
    void ShowLoadedPart();
    void ReadGrowth();
    void PaintLoadedFile(QPainter& painter, const std::string& strTitle);
    SPictureKey PictureKey();
    // After a change by the user: the live graph repaints, a loaded file draws a new picture.
    void Redraw();
    void StartPicture(const SPictureKey& key);
    void RunScaleSelect(CDetectorChannel& channel);

    QWidget& m_view;
    CPrompt& m_prompt;
    bool& m_bPaused;
    std::function<void()> m_pictureDrawn;
    CTimeGraph m_graph;
    int m_nPointsVersion = 0;  // counts the files taken over
    bool m_bPanning = false;
    QPoint m_lastMouse;
    std::string m_strTitle;  // as the last paint had it
    QImage m_picture;
    int m_nPicturesDrawn = 0;
    SPictureKey m_pictureKey;
    CDetectorChannel* m_pRecording = nullptr;  // whose recording the file shown is
    std::shared_ptr<const CRecordingLoad::CProgress> m_pProgress;
    QTimer m_progressTimer;
    QTimer m_followTimer;
    CBackgroundJob m_loader;
    CBackgroundJob m_follower;
    CBackgroundJob m_painter;
};
