#pragma once

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "display/histogram/SurfaceCamera.h"
#include "display/histogram/SurfaceMesh.h"
#include "display/histogram/SurfaceRenderer.h"

class CDetectorChannel;
class CSurfaceRenderThread;

// Display mode 4: the channel's history of pulse energies (one matrix row per stretch of
// pulses, the newest in front) as a lit, shaded surface, which the user turns and shifts with
// the mouse. It covers the pane it belongs to while the pane shows the mode.
//
// The pictures are drawn offscreen on a thread of their own (CSurfaceRenderThread) and this
// widget paints the last one finished: drawn on the UI thread, each picture held up every timer
// due meanwhile by tens of ms with software rendering. A picture is asked for only when the
// counts, the view or the size changed since the last one; while the user drags, the latest
// view replaces any not yet begun.
class CHistogram3D : public QWidget {
    Q_OBJECT

public:
    static constexpr const char* kChoosePixelFormatError =
        CSurfaceRenderer::kChoosePixelFormatError;
    static constexpr const char* kCreateContextError = CSurfaceRenderer::kCreateContextError;
    static constexpr const char* kMakeCurrentError = CSurfaceRenderer::kMakeCurrentError;

    // Whether a context for the surface can be made on this display at all: null when it can,
    // else the message that says which step failed. Asked before the widget is made.
    static const char* ProbeContext() { return CSurfaceRenderer::ProbeContext(); }

    explicit CHistogram3D(QWidget* pParent);
    ~CHistogram3D() override;

    // The channel whose matrix the refreshes show, while it is in use; null for none.
    void ShowChannel(const CDetectorChannel* pChannel) { m_pChannel = pChannel; }
    // At each of the pane's refresh ticks: takes the channel's matrix, and asks for a picture
    // when anything it shows changed.
    void Refresh();
    // A matrix of its own instead of the channel's (row-major, the newest row last).
    void SetData(const std::vector<float>& matrix);

    // The message of a context that could not be set up for the shown widget, or null.
    const char* ContextFailure() const;
    // Whether the surface has its rendering context.
    bool isValid() const;
    const std::string& RendererName() const;

    // Draws the surface now, from the channel's present matrix, and returns the picture. It
    // waits for the drawing thread: for tests, benchmarks and a picture to print.
    QImage grabFramebuffer();
    // Pictures the drawing thread has finished.
    uint64_t PicturesDrawn() const;
    // Whether the pane shows the picture of the last scene asked for.
    bool ShowsLatestPicture() const { return m_nSceneShown == m_nSceneAsked; }

    const CSurfaceMesh& Mesh() const { return *m_pMesh; }
    const CSurfaceCamera& Camera() const { return m_camera; }

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;

private:
    void TakeChannelMatrix();
    SSurfaceScene Scene() const;
    void RequestIfChanged();
    void OnPictureReady();

    const CDetectorChannel* m_pChannel = nullptr;
    std::vector<float> m_matrix;    // the matrix the mesh was built from
    std::vector<float> m_snapshot;  // the channel's matrix as last copied
    std::shared_ptr<const CSurfaceMesh> m_pMesh;
    CSurfaceCamera m_camera;
    // Retired, not deleted, when the widget goes: it may be drawing.
    CSurfaceRenderThread* m_pRenderThread;
    SSurfaceScene m_asked;       // the scene of the last picture asked for
    uint64_t m_nSceneAsked = 0;  // its number
    uint64_t m_nSceneShown = 0;  // the scene number of m_picture
    QImage m_picture;
};
