#pragma once

#include <QImage>
#include <QThread>

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

#include "display/histogram/SurfaceRenderer.h"

// Draws the 3D histogram's pictures on a thread of its own, so the UI thread only paints the
// last finished one. Nothing queues up: a scene asked for while another is drawn replaces any
// scene still waiting, so a drag is followed at the drawing's own pace with the latest view,
// and at most one "picture ready" is on its way to the UI thread at a time.
//
// The owner does not wait for a picture being drawn when it goes: Retire lets the thread end
// after it and the thread deletes itself then, on the UI thread's event loop. At the end of the
// program, FinishAll waits for those still drawing.
class CSurfaceRenderThread final : public QThread {
    Q_OBJECT

public:
    explicit CSurfaceRenderThread(std::unique_ptr<CSurfaceRenderer> pRenderer);
    ~CSurfaceRenderThread() override;

    const CSurfaceRenderer& Renderer() const { return *m_pRenderer; }

    // UI thread. Returns the scene's number; pictures come back in the order asked for, and a
    // scene replaced before it was begun is never drawn.
    uint64_t Request(const SSurfaceScene& scene);
    // UI thread: the picture finished since the last call, if any, and the scene's number.
    bool TakePicture(QImage& picture, uint64_t& nScene);
    // UI thread: waits until the picture of scene nScene or a later one is finished. For tests
    // and benchmarks that need a picture now; the window never waits.
    void WaitForPicture(uint64_t nScene);
    // UI thread: the owner lets go. No picture is announced any more; the thread ends after the
    // one it may be drawing and then deletes itself.
    void Retire();

    // Pictures drawn so far; for tests.
    uint64_t PicturesDrawn() const;
    // Render threads alive in the program (a retired one until it has deleted itself).
    static int LiveCount();
    // The end of the program, on the UI thread: waits for every thread left and deletes it.
    static void FinishAll();

signals:
    void pictureReady(QPrivateSignal);

protected:
    void run() override;

private:
    void Stop();

    std::unique_ptr<CSurfaceRenderer> m_pRenderer;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::optional<SSurfaceScene> m_waiting;  // asked for, not begun
    uint64_t m_nSceneWaiting = 0;
    uint64_t m_nScenesAsked = 0;
    QImage m_finished;
    uint64_t m_nSceneFinished = 0;
    bool m_bPictureUntaken = false;  // a "picture ready" is on its way
    uint64_t m_nPicturesDrawn = 0;
    bool m_bStop = false;
    bool m_bRetired = false;
};
