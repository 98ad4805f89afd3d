/*
 * Drives a pane's time graph, both for the live series and for a file read back from disk. Three
 * background jobs do the slow work. m_loader reads a file and hands it to m_graph when it
 * completes. m_follower reads the lines appended since and swaps in the grown recording. m_painter
 * draws a loaded file into an image. Each file the graph takes over bumps m_nPointsVersion, which
 * is part of SPictureKey, so a new picture starts only when the frame, view size, title or points
 * differ from the last picture. Two timers poll: one shows the part read so far while a file
 * loads, the other reads growth once follow is on.
 */
#include "display/graph/TimeGraphMode.h"

#include <QPainter>
#include <QWidget>

#include <memory>

#include "channel/ChannelSnapshots.h"
#include "channel/DetectorChannel.h"
#include "dialogs/ScaleSelect.h"
#include "display/graph/TimeGraphPainter.h"
#include "display/pane/PanelTitle.h"

namespace {

// How often the part of a file read so far is shown while it loads, and how often a followed
// file is read for its new lines.
constexpr int kLoadingShownEveryMs = 250;
constexpr int kFollowEveryMs = 1000;

}  // namespace

CTimeGraphMode::CTimeGraphMode(QWidget& view, CPrompt& prompt, bool& bPaused,
                               std::function<void()> pictureDrawn)
    : m_view(view), m_prompt(prompt), m_bPaused(bPaused), m_pictureDrawn(std::move(pictureDrawn))
{
    // Only StartLoading starts this timer; the load's completion and ShowLive stop it.
    m_progressTimer.setInterval(kLoadingShownEveryMs);
    QObject::connect(&m_progressTimer, &QTimer::timeout, [this] { ShowLoadedPart(); });
    m_followTimer.setInterval(kFollowEveryMs);
    QObject::connect(&m_followTimer, &QTimer::timeout, [this] { ReadGrowth(); });
}

void CTimeGraphMode::ShowLive()
{
    // The follow timer is left as it is.
    m_loader.CallOff();
    m_follower.CallOff();
    m_painter.CallOff();
    m_progressTimer.stop();
    m_graph.ShowLive();
}

void CTimeGraphMode::Load(CDetectorChannel& channel)
{
    StartLoading(CChannelSnapshots::FileName(channel), &channel);
}

void CTimeGraphMode::LoadPath(const std::string& strPath)
{
    StartLoading(strPath, nullptr);
}

void CTimeGraphMode::StartLoading(const std::string& strPath, CDetectorChannel* pRecording)
{
    // Everything tied to the previous file goes before BeginLoad: its workers, its picture and its
    // key. The reset key holds nPointsVersion -1, while m_nPointsVersion starts at 0 and only
    // grows, so no real key can match it and the next paint must start a picture.
    m_loader.CallOff();
    m_follower.CallOff();
    m_painter.CallOff();
    m_progressTimer.stop();
    m_picture = QImage();
    m_pictureKey = {};
    // A refused path starts no worker and keeps the old m_pRecording; only a repaint is asked for.
    if (!m_graph.BeginLoad(strPath)) {
        m_view.update();
        return;
    }
    m_pRecording = pRecording;
    // The worker writes the progress and the UI reads it through m_pProgress at each timer tick.
    // pLoaded is filled by the worker and moved into the graph on completion.
    auto pProgress = std::make_shared<CRecordingLoad::CProgress>();
    m_pProgress = pProgress;
    auto pLoaded = std::make_shared<SLoadedFile>();
    pLoaded->strPath = strPath;
    m_loader.Start(
        // The channels live as long as the program; the rest is the job's own.
        [pRecording, pLoaded, pProgress](std::stop_token stop) {
            // LoadPath passes nullptr, so only a channel's own file is flushed before reading.
            if (pRecording != nullptr) {
                // A recording may be writing this file: what it has queued goes to disk first.
                pRecording->FlushAcquisitionFile();
            }
            CRecordingLoad::SResult result =
                CRecordingLoad::Read(pLoaded->strPath, *pProgress, stop);
            pLoaded->recording = std::move(result.recording);
            pLoaded->end = result.end;
            pLoaded->nError = result.nError;
        },
        [this, pLoaded] {
            // Dropping m_pProgress makes a late progress tick return at once. The version bump
            // makes the picture key differ, so Redraw starts the picture of the whole file.
            m_progressTimer.stop();
            m_pProgress.reset();
            m_graph.AdoptFile(std::move(*pLoaded));
            ++m_nPointsVersion;
            Redraw();
        });
    m_progressTimer.start();
    m_view.update();
}

void CTimeGraphMode::ShowLoadedPart()
{
    // Null when no load runs: it is never set, or it was reset on completion.
    if (!m_pProgress) {
        return;
    }
    const CRecording part = m_pProgress->Latest();
    const std::shared_ptr<const SLoadedFile> pShown = m_graph.File();
    const int nPercent = m_pProgress->Percent();
    // Nothing new to show: for example 0 points at 12% on two ticks in a row draws nothing the
    // second time.
    if (pShown && part.Points() == pShown->recording.Points() &&
        nPercent == m_graph.LoadingPercent()) {
        return;
    }
    m_graph.ShowPart(part, nPercent);
    ++m_nPointsVersion;
    Redraw();
}

void CTimeGraphMode::SetFollow(bool bFollow)
{
    // The first read comes one interval (1000 ms) after starting, not at once. Stopping also calls
    // off a read already under way.
    if (bFollow) {
        m_followTimer.start();
    } else {
        m_followTimer.stop();
        m_follower.CallOff();
    }
}

void CTimeGraphMode::ReadGrowth()
{
    const std::shared_ptr<const SLoadedFile> pShown = m_graph.File();
    // Only one growth read runs at a time, and none while a load is under way or for a shown file
    // without a path or without a recording file.
    if (!pShown || IsLoading() || m_follower.IsBusy() || pShown->strPath.empty() ||
        !pShown->recording.File()) {
        return;
    }
    struct SGrowth {
        std::optional<CRecording> grown;
        int nError = 0;
    };
    auto pGrowth = std::make_shared<SGrowth>();
    m_follower.Start(
        [pRecording = m_pRecording, pShown, pGrowth](std::stop_token) {
            if (pRecording != nullptr) {
                pRecording->FlushAcquisitionFile();
            }
            pGrowth->grown = CRecordingLoad::ReadGrowth(pShown->recording, pGrowth->nError);
        },
        [this, pShown, pGrowth] {
            if (!pGrowth->grown) {
                // Replaced or cut short since: read afresh. A file that cannot be read now
                // is tried again at the next tick.
                if (pGrowth->nError == 0) {
                    // The same channel is passed on, so a reload of a recording's file still
                    // flushes it first.
                    StartLoading(pShown->strPath, m_pRecording);
                }
                return;
            }
            // Same read end: nothing was appended, so no version bump and no redraw.
            if (pGrowth->grown->ReadEnd() == pShown->recording.ReadEnd()) {
                return;
            }
            m_graph.AdoptFile({*pGrowth->grown, pShown->strPath});
            ++m_nPointsVersion;
            Redraw();
        });
}

void CTimeGraphMode::Resize(const QRect& plotRect)
{
    // The new plot size changes the frame in the picture key, so the next paint or Redraw starts a
    // picture at this size.
    m_painter.CallOff();
    m_graph.SetPlotRect(plotRect);
}

void CTimeGraphMode::Paint(QPainter& painter, CDetectorChannel& channel,
                           const std::string& strTitle, const std::string& strUnit)
{
    // Set at every paint so that Frame() carries the current unit; a changed unit changes the key
    // and so draws a new picture.
    m_graph.m_strUnit = strUnit;
    if (m_graph.m_bFileLoaded != 0) {
        PaintLoadedFile(painter, strTitle);
        return;
    }
    // Only an active channel feeds new values; otherwise the last points are drawn again.
    if (m_graph.m_bFileLoaded == 0 && channel.IsActive()) {
        m_graph.UpdateFromChannel(channel);
    }
    CPanelTitle::Draw(painter, strTitle, false);
    const STimeGraphFrame frame = m_graph.Frame();
    // The marker is kept in the graph as where this paint put the cursor.
    m_graph.m_marker = CTimeGraphPainter::Draw(painter, frame, m_graph.Points(), m_graph.Summary());
}

void CTimeGraphMode::PaintLoadedFile(QPainter& painter, const std::string& strTitle)
{
    m_strTitle = strTitle;
    const SPictureKey key = PictureKey();
    // One picture at a time: while one is drawn, a changed key waits. The finished picture calls
    // m_view.update(), and the paint that follows compares keys again and starts the next one.
    if (key != m_pictureKey && !m_painter.IsBusy()) {
        StartPicture(key);
    }
    // The previous picture is shown even when it no longer matches the key.
    if (!m_picture.isNull()) {
        painter.drawImage(0, 0, m_picture);
        return;
    }
    // The first picture of this file is on its way: the empty plot meanwhile.
    CPanelTitle::Draw(painter, strTitle, false);
    // With an empty recording, DrawFile draws only the plot, the loading text or the unread-file
    // message, and the notes.
    CTimeGraphPainter::DrawFile(painter, key.frame, {});
}

CTimeGraphMode::SPictureKey CTimeGraphMode::PictureKey()
{
    // The size is the whole view's; the picture covers it and is drawn at (0, 0).
    return {m_graph.Frame(), m_view.size(), m_strTitle, m_nPointsVersion};
}

// A loaded file's new picture starts at once: a paint first would only show the previous one
// again. A picture in progress is followed by the next one when it is shown.
void CTimeGraphMode::Redraw()
{
    // The live graph, or a file with no picture yet: a repaint is enough, since PaintLoadedFile
    // starts the first picture itself.
    if (m_graph.m_bFileLoaded == 0 || m_picture.isNull()) {
        m_view.update();
        return;
    }
    const SPictureKey key = PictureKey();
    if (key != m_pictureKey && !m_painter.IsBusy()) {
        StartPicture(key);
    }
}

void CTimeGraphMode::StartPicture(const SPictureKey& key)
{
    // The worker fills the image and marker through shared pointers; the completion moves them
    // into the mode on the UI side.
    auto pImage = std::make_shared<QImage>(key.size, QImage::Format_RGB32);
    auto pMarker = std::make_shared<SCursorMarker>();
    m_painter.Start(
        [key, pImage, pMarker, pFile = m_graph.File(), font = m_view.font()](std::stop_token stop) {
            pImage->fill(Qt::white);
            QPainter painter(pImage.get());
            painter.setFont(font);
            CPanelTitle::Draw(painter, key.strTitle, false);
            *pMarker = CTimeGraphPainter::DrawFile(painter, key.frame, pFile->recording, stop);
        },
        [this, key, pImage, pMarker] {
            m_picture = std::move(*pImage);
            m_pictureKey = key;
            m_graph.m_marker = *pMarker;
            ++m_nPicturesDrawn;
            m_view.update();
            // Pictures of the part read while loading do not count for the callback.
            if (m_pictureDrawn && !key.frame.bLoading) {
                m_pictureDrawn();
            }
        });
}

void CTimeGraphMode::OnPress(QPoint point)
{
    // Panning only starts from a press inside the plot.
    if (m_graph.PointInPlot(point)) {
        m_bPanning = true;
        m_lastMouse = point;
        Redraw();
    }
}

void CTimeGraphMode::OnMove(QPoint point)
{
    // While paused, a move drags the cursor, even with the button held, instead of panning.
    if (m_bPaused) {
        FollowPointer(point);
    } else if (m_bPanning) {
        m_graph.Pan(m_lastMouse, point);
        m_lastMouse = point;
        Redraw();
    }
}

void CTimeGraphMode::FollowPointer(QPoint point)
{
    m_graph.SetAnchor(point);
    Redraw();
}

void CTimeGraphMode::OnDoubleClick(QPoint point, CDetectorChannel& channel)
{
    // During a load, a double click outside the plot toggles the pause as it would inside.
    if (!m_graph.PointInPlot(point) && m_graph.m_bLoading == 0) {
        RunScaleSelect(channel);
        return;
    }
    // The pause is the pane's own flag, shared by reference.
    m_bPaused = !m_bPaused;
    if (m_bPaused) {
        m_graph.SetAnchor(point);
    } else {
        m_graph.Unfreeze();
    }
    Redraw();
}

void CTimeGraphMode::OnWheel(int nDelta, bool bShiftOnly)
{
    m_graph.Zoom(nDelta, bShiftOnly);
    Redraw();
}

void CTimeGraphMode::RunScaleSelect(CDetectorChannel& channel)
{
    CScaleSelect dialog(m_prompt, &m_view);
    dialog.m_bAutoX = m_graph.m_bAutoX;
    dialog.m_bAutoY = m_graph.m_bAutoY;
    dialog.m_fMinY = m_graph.m_fMinY;
    dialog.m_fMaxY = m_graph.m_fMaxY;
    // The dialog holds X as float, so the double limits are narrowed here and widened back when
    // accepted.
    dialog.m_fMinX = static_cast<float>(m_graph.m_dMinX);
    dialog.m_fMaxX = static_cast<float>(m_graph.m_dMaxX);
    dialog.m_fTimeWindow = CChannelSnapshots::TimeWindow(channel);
    // X is locked for the live graph and editable for a file.
    dialog.m_bXLocked = m_graph.m_bFileLoaded != 0 ? 0 : 1;
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    m_graph.m_fMaxY = dialog.m_fMaxY;
    m_graph.m_fMinY = dialog.m_fMinY;
    m_graph.m_bAutoY = dialog.m_bAutoY;
    m_graph.m_dMaxX = dialog.m_fMaxX;
    m_graph.m_bAutoX = dialog.m_bAutoX;
    m_graph.m_dMinX = dialog.m_fMinX;
    CChannelSnapshots::SetTimeWindow(channel, dialog.m_fTimeWindow);
    // For a file, the chosen X range also becomes the file's own range, and the Y limits are
    // worked out again for it.
    if (m_graph.m_bFileLoaded != 0) {
        m_graph.m_dFileMaxX = dialog.m_fMaxX;
        m_graph.m_dFileMinX = dialog.m_fMinX;
        m_graph.RecomputeYLimits();
    }
    Redraw();
}
