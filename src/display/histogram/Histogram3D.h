#pragma once

#include <QImage>
#include <QWidget>

#include <memory>
#include <vector>

#include "display/histogram/SurfaceCamera.h"
#include "display/histogram/SurfaceMesh.h"
#include "display/histogram/SurfaceQuads.h"

class CDetectorChannel;
class QOffscreenSurface;
class QOpenGLContext;
class QOpenGLFramebufferObject;
class QSurfaceFormat;

// Display mode 4: the channel's history of pulse energies (one matrix row per stretch of
// pulses, the newest in front) as a lit, shaded surface drawn with the fixed-function OpenGL
// pipeline, which the user turns and shifts with the mouse. It covers the pane it belongs to
// while the pane shows the mode; every paint takes the channel's matrix afresh.
//
// The surface is drawn into an offscreen framebuffer and painted as a picture. A widget that
// drew on the screen through OpenGL would make Qt compose its whole window through OpenGL on
// every repaint of any pane; with software rendering (no graphics driver, remote desktops,
// virtual machines) that took a fifth of a core and delayed the time graph by tens of ms.
class CHistogram3D : public QWidget {
    Q_OBJECT

public:
    static constexpr const char* kChoosePixelFormatError = "ChoosePixelFormat::Error";
    static constexpr const char* kCreateContextError = "wglCreateContext::Error";
    static constexpr const char* kMakeCurrentError = "wglMakeCurrent::Error";

    // The fixed-function pipeline needs a desktop OpenGL context that keeps the old calls; the
    // surface is lit and depth-tested, so it needs a depth buffer.
    static QSurfaceFormat SurfaceFormat();

    explicit CHistogram3D(QWidget* pParent);
    ~CHistogram3D() override;

    // The channel whose matrix the next paints show, while it is in use; null for none.
    void ShowChannel(const CDetectorChannel* pChannel) { m_pChannel = pChannel; }
    // Copies the channel's matrix, then builds the surface from the copy.
    void SetData(const CDetectorChannel& channel);
    void SetData(const std::vector<float>& matrix) { m_mesh.SetData(matrix); }

    // Whether a context for the surface can be made on this display at all: null when it can,
    // else the message that says which step failed. Asked before the widget is made, because
    // a window that holds an OpenGL widget it cannot serve fails as a whole.
    static const char* ProbeContext();
    // The message of a context that could not be set up for the shown widget, or null.
    const char* ContextFailure() const;
    // Whether the surface has its rendering context.
    bool isValid() const;
    QOpenGLContext* context() const { return m_pContext.get(); }

    // Draws the surface into the framebuffer; its context must be current.
    void Render();
    // Draws the surface now, from the channel's present matrix, and returns the picture.
    QImage grabFramebuffer();

    const CSurfaceMesh& Mesh() const { return m_mesh; }
    const CSurfaceCamera& Camera() const { return m_camera; }

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;

private:
    void CreateContext();
    void InitializeGL();
    // Makes the context current on a framebuffer of the widget's size; false when it cannot.
    bool MakeCurrent();
    QImage RenderPicture();
    void DrawQuads() const;
    void SetLightsAndMaterials() const;
    void SetProjection(int nWidth, int nHeight) const;

    const CDetectorChannel* m_pChannel = nullptr;
    CSurfaceMesh m_mesh;
    CSurfaceCamera m_camera;
    std::vector<float> m_matrix;  // the channel's matrix as last copied
    std::unique_ptr<QOpenGLContext> m_pContext;
    std::unique_ptr<QOffscreenSurface> m_pOffscreen;
    std::unique_ptr<QOpenGLFramebufferObject> m_pFramebuffer;
    CSurfaceQuads m_quads;  // m_mesh as OpenGL draws it
    bool m_bInitialized = false;
    bool m_bMakeCurrentFailed = false;
};
