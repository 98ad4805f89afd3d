#pragma once

#include <QImage>
#include <QSize>

#include <atomic>
#include <memory>
#include <string>

#include "display/histogram/SurfaceCamera.h"
#include "display/histogram/SurfaceMesh.h"
#include "display/histogram/SurfaceQuads.h"

class QOffscreenSurface;
class QOpenGLContext;
class QOpenGLFramebufferObject;
class QSurfaceFormat;
class QThread;

// One picture of the 3D histogram: the surface, where it is seen from, and the picture's size.
// The mesh is shared, not copied: a drag changes only the view.
struct SSurfaceScene {
    std::shared_ptr<const CSurfaceMesh> pMesh;
    SSurfaceView view;
    QSize pixels;
    qreal dDevicePixelRatio = 1.0;

    bool operator==(const SSurfaceScene& other) const
    {
        return pMesh == other.pMesh && view == other.view && pixels == other.pixels &&
               dDevicePixelRatio == other.dDevicePixelRatio;
    }
};

// Draws the surface as a lit, shaded picture with the fixed-function OpenGL pipeline, into an
// offscreen framebuffer that is read back as an image. Made on the UI thread, which must also
// destroy it (the offscreen surface may be a hidden window); in between, it draws on one other
// thread, to which MoveToThread hands its context.
class CSurfaceRenderer {
public:
    static constexpr const char* kChoosePixelFormatError = "ChoosePixelFormat::Error";
    static constexpr const char* kCreateContextError = "wglCreateContext::Error";
    static constexpr const char* kMakeCurrentError = "wglMakeCurrent::Error";

    // The fixed-function pipeline needs a desktop OpenGL context that keeps the old calls; the
    // surface is lit and depth-tested, so it needs a depth buffer.
    static QSurfaceFormat SurfaceFormat();
    // Whether a context for the surface can be made on this display at all: null when it can,
    // else the message that says which step failed.
    static const char* ProbeContext();

    CSurfaceRenderer();
    ~CSurfaceRenderer();
    CSurfaceRenderer(const CSurfaceRenderer&) = delete;
    CSurfaceRenderer& operator=(const CSurfaceRenderer&) = delete;

    // Whether the context was made and set up, and whether it keeps the old calls; both fixed
    // once made, so the UI thread reads them while the drawing thread uses the context.
    bool IsValid() const { return m_bInitialized; }
    bool IsFixedFunction() const { return m_bFixedFunction; }
    // Whether the last picture failed for want of a current context or framebuffer.
    bool MakeCurrentFailed() const { return m_bMakeCurrentFailed.load(std::memory_order_relaxed); }
    // The OpenGL renderer's own name, as it said when the context was set up.
    const std::string& RendererName() const { return m_strRendererName; }

    void MoveToThread(QThread* pThread);
    // On the drawing thread: a null image when the context could not be made current.
    QImage Render(const SSurfaceScene& scene);
    // On the drawing thread, last: the framebuffer and the context go with it.
    void ReleaseContext();

private:
    void InitializeGL();
    bool MakeCurrent(QSize pixels);
    void SetProjection(int nWidth, int nHeight) const;
    void Draw(const CSurfaceMesh& mesh, const SSurfaceView& view);
    void DrawQuads() const;
    void SetLightsAndMaterials(const CSurfaceMesh& mesh) const;

    std::unique_ptr<QOpenGLContext> m_pContext;
    std::unique_ptr<QOffscreenSurface> m_pOffscreen;
    std::unique_ptr<QOpenGLFramebufferObject> m_pFramebuffer;
    CSurfaceQuads m_quads;  // the mesh as OpenGL draws it
    std::string m_strRendererName;
    bool m_bInitialized = false;
    bool m_bFixedFunction = false;  // the context's format, as made
    std::atomic<bool> m_bMakeCurrentFailed{false};
};
