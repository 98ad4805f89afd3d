/*
 * Draws the histogram surface offscreen with the fixed-function OpenGL pipeline and hands it back
 * as an image. The constructor makes the context and offscreen surface on the UI thread, sets up
 * lighting and depth state once, and records whether the context kept the old calls; MoveToThread
 * then gives the context to the drawing thread. Each Render makes the context current on a
 * framebuffer of the scene's size, sets the projection, rebuilds the quad arrays from the mesh,
 * lights and draws them, reads the framebuffer back and lets the context go again. ReleaseContext,
 * last on the drawing thread, drops the framebuffer while the context is current and then the
 * context.
 */
#include "display/histogram/SurfaceRenderer.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QSurfaceFormat>
#include <QThread>

#include <GL/gl.h>
#include <GL/glu.h>

namespace {

// The light sits above and in front of the surface, fixed to the eye. Positions are percent
// of the surface's extents from its middle; colours and the material percent of full.
constexpr int kLightXPercent = 50;
constexpr int kLightYPercent = 80;
constexpr int kLightZPercent = 100;
constexpr int kLightAmbientPercent = 15;
constexpr int kLightDiffusePercent = 70;
constexpr int kLightSpecularPercent = 100;
constexpr int kMaterialAmbientPercent = 100;
constexpr int kMaterialDiffusePercent = 100;
constexpr int kMaterialSpecularPercent = 40;
constexpr int kMaterialShininessPercent = 70;
constexpr int kMaterialEmissionPercent = 0;
constexpr float kMaxShininess = 128.0f;

// A percent as a fraction: 70 gives 0.7, and 15 gives 0.15.
float Share(int nPercent)
{
    return static_cast<float>(nPercent) / 100.0f;
}

// A grey light or material colour; alpha as given.
void SetGrey(GLfloat (&colour)[4], int nPercent, float fAlpha)
{
    // Red, green and blue get the same share, so every light and material colour here is a grey.
    colour[0] = colour[1] = colour[2] = Share(nPercent);
    colour[3] = fAlpha;
}

bool IsFixedFunctionFormat(const QSurfaceFormat& format)
{
    // A core profile drops the lighting, material and matrix-stack calls this renderer draws with,
    // so any desktop context that is not core counts.
    return format.renderableType() == QSurfaceFormat::OpenGL &&
           format.profile() != QSurfaceFormat::CoreProfile;
}

}  // namespace

// Only asks for these; the driver may give another profile, which is why the format is checked
// again after each create.
QSurfaceFormat CSurfaceRenderer::SurfaceFormat()
{
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    format.setRedBufferSize(8);
    format.setGreenBufferSize(8);
    format.setBlueBufferSize(8);
    format.setDepthBufferSize(24);
    return format;
}

const char* CSurfaceRenderer::ProbeContext()
{
    // The context and surface live only for this call. The checks run in the order create, format,
    // surface and make-current, so the first step that fails names the message.
    QOpenGLContext context;
    context.setFormat(SurfaceFormat());
    if (!context.create()) {
        return kCreateContextError;
    }
    if (!IsFixedFunctionFormat(context.format())) {
        return kChoosePixelFormatError;
    }
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface)) {
        return kMakeCurrentError;
    }
    context.doneCurrent();
    return nullptr;
}

CSurfaceRenderer::CSurfaceRenderer()
{
    // When create fails, m_pContext stays null and m_bInitialized false, so IsValid is false and
    // every Render returns a null image.
    auto pContext = std::make_unique<QOpenGLContext>();
    pContext->setFormat(SurfaceFormat());
    if (!pContext->create()) {
        return;
    }
    m_pOffscreen = std::make_unique<QOffscreenSurface>();
    m_pOffscreen->setFormat(pContext->format());
    m_pOffscreen->create();
    m_pContext = std::move(pContext);
    // Recorded from the format actually made, even when the make-current below fails and the
    // context is never set up.
    m_bFixedFunction = IsFixedFunctionFormat(m_pContext->format());
    if (m_pOffscreen->isValid() && m_pContext->makeCurrent(m_pOffscreen.get())) {
        InitializeGL();
        m_pContext->doneCurrent();
    }
}

// The drawing thread has released the context by now; the offscreen surface goes here, on the
// UI thread.
CSurfaceRenderer::~CSurfaceRenderer() = default;

void CSurfaceRenderer::MoveToThread(QThread* pThread)
{
    // Null when the constructor could not create a context; there is then nothing to hand over.
    if (m_pContext != nullptr) {
        m_pContext->moveToThread(pThread);
    }
}

// Runs with the context current; the state set here stays in the context, so Render does not set
// it again. A null renderer string leaves the name empty.
void CSurfaceRenderer::InitializeGL()
{
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_DEPTH_TEST);
    // Front and back faces take their ambient and diffuse colour from the vertices.
    glEnable(GL_COLOR_MATERIAL);
    // White, and opaque: the picture is read back as an image.
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    if (const auto* pszName = reinterpret_cast<const char*>(glGetString(GL_RENDERER))) {
        m_strRendererName = pszName;
    }
    m_bInitialized = true;
}

bool CSurfaceRenderer::MakeCurrent(QSize pixels)
{
    // Fails at once for a context never set up, without touching it.
    bool bFailed = !IsValid() || !m_pContext->makeCurrent(m_pOffscreen.get());
    if (!bFailed) {
        // Made again only when the size changes, so a drag at a fixed window size reuses one
        // framebuffer; it is made while the context is current, since it belongs to it.
        if (m_pFramebuffer == nullptr || m_pFramebuffer->size() != pixels) {
            m_pFramebuffer = std::make_unique<QOpenGLFramebufferObject>(
                pixels, QOpenGLFramebufferObject::CombinedDepthStencil);
        }
        bFailed = !m_pFramebuffer->isValid() || !m_pFramebuffer->bind();
        // On failure the context is let go again, so no failed call leaves it current on this
        // thread.
        if (bFailed) {
            m_pContext->doneCurrent();
        }
    }
    // Only a status the UI thread reads, so relaxed order is enough.
    m_bMakeCurrentFailed.store(bFailed, std::memory_order_relaxed);
    return !bFailed;
}

QImage CSurfaceRenderer::Render(const SSurfaceScene& scene)
{
    // A zero or negative size becomes at least 1 each way: 0 x 300 gives 1 x 300, so the
    // framebuffer is never empty.
    const QSize pixels = scene.pixels.expandedTo(QSize(1, 1));
    if (scene.pMesh == nullptr || !MakeCurrent(pixels)) {
        return {};
    }
    SetProjection(pixels.width(), pixels.height());
    Draw(*scene.pMesh, scene.view);
    // Read back while the framebuffer is bound and the context current, before both are released.
    QImage picture = m_pFramebuffer->toImage();
    // The image is sized in device pixels; with a ratio of 2, an 800 x 600 picture paints as 400 x
    // 300 logical pixels.
    picture.setDevicePixelRatio(scene.dDevicePixelRatio);
    m_pFramebuffer->release();
    m_pContext->doneCurrent();
    return picture;
}

void CSurfaceRenderer::ReleaseContext()
{
    // The framebuffer's OpenGL objects are freed with their context current; the context itself
    // goes whether or not that worked.
    if (m_pContext != nullptr && m_pContext->makeCurrent(m_pOffscreen.get())) {
        m_pFramebuffer.reset();
        m_pContext->doneCurrent();
    }
    m_pContext.reset();
}

void CSurfaceRenderer::SetProjection(int nWidth, int nHeight) const
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The camera's field of view, aspect and planes; the viewport covers the whole framebuffer,
    // and modelview mode is left selected for Draw.
    gluPerspective(CSurfaceCamera::kFieldOfView, CSurfaceCamera::Aspect(nWidth, nHeight),
                   CSurfaceCamera::kNearPlane, CSurfaceCamera::kFarPlane);
    glViewport(0, 0, nWidth, nHeight);
    glMatrixMode(GL_MODELVIEW);
}

void CSurfaceRenderer::Draw(const CSurfaceMesh& mesh, const SSurfaceView& view)
{
    // The quad arrays are rebuilt for every picture, into the same storage.
    m_quads.Build(mesh);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    SetLightsAndMaterials(mesh);
    // Fixed-function matrices apply the last call first: each vertex is turned about y, then about
    // x, then moved by the translation.
    glTranslatef(view.fTranslationX, view.fTranslationY, view.fTranslationZ);
    glRotatef(view.fRotationX, 1.0f, 0.0f, 0.0f);
    glRotatef(view.fRotationY, 0.0f, 1.0f, 0.0f);
    DrawQuads();
}

// From arrays in one call: drawing a quad at a time took most of the window's time with
// software rendering.
void CSurfaceRenderer::DrawQuads() const
{
    // The client arrays are on only around this one draw and are turned off after, so no array
    // state carries into the next picture.
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, m_quads.Positions().data());
    glNormalPointer(GL_FLOAT, 0, m_quads.Normals().data());
    glColorPointer(3, GL_FLOAT, 0, m_quads.Colours().data());
    // Four corners a quad: a 128 x 128 mesh has 127 x 127 quads, so 64516 corners.
    glDrawArrays(GL_QUADS, 0, m_quads.CornerCount());
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

// Set with the model-view matrix at identity, so the light moves with the eye, not with the
// surface.
void CSurfaceRenderer::SetLightsAndMaterials(const CSurfaceMesh& mesh) const
{
    // Both faces are lit, so the surface keeps its shading when seen from below.
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);

    // w = 1 makes the light a point at this position. With the percents above: x is 0, y is 0.3 of
    // MidExtent, and z is 0.5 of the depth, 64 for 128 rows.
    const GLfloat position[4] = {
        Share(kLightXPercent - 50) * mesh.Width(),
        Share(kLightYPercent - 50) * mesh.MidExtent(),
        Share(kLightZPercent - 50) * mesh.Depth(),
        1.0f,
    };
    GLfloat colour[4];
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    // The light colours carry alpha 0; only the material's diffuse alpha is 1.
    SetGrey(colour, kLightAmbientPercent, 0.0f);
    glLightfv(GL_LIGHT0, GL_AMBIENT, colour);
    SetGrey(colour, kLightDiffusePercent, 0.0f);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, colour);
    SetGrey(colour, kLightSpecularPercent, 0.0f);
    glLightfv(GL_LIGHT0, GL_SPECULAR, colour);

    SetGrey(colour, kMaterialAmbientPercent, 0.0f);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, colour);
    SetGrey(colour, kMaterialDiffusePercent, 1.0f);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, colour);
    SetGrey(colour, kMaterialSpecularPercent, 0.0f);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, colour);
    // 0.7 of 128, a shininess of 89.6.
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, Share(kMaterialShininessPercent) * kMaxShininess);
    SetGrey(colour, kMaterialEmissionPercent, 0.0f);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, colour);
}
