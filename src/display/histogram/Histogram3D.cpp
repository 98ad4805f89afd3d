#include "display/histogram/Histogram3D.h"

#include <QMouseEvent>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QPainter>
#include <QSurfaceFormat>

#include <GL/gl.h>
#include <GL/glu.h>

#include "channel/ChannelSnapshots.h"
#include "channel/DetectorChannel.h"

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

float Share(int nPercent)
{
    return static_cast<float>(nPercent) / 100.0f;
}

// A grey light or material colour; alpha as given.
void SetGrey(GLfloat (&colour)[4], int nPercent, float fAlpha)
{
    colour[0] = colour[1] = colour[2] = Share(nPercent);
    colour[3] = fAlpha;
}

bool IsFixedFunction(const QSurfaceFormat& format)
{
    return format.renderableType() == QSurfaceFormat::OpenGL &&
           format.profile() != QSurfaceFormat::CoreProfile;
}

}  // namespace

QSurfaceFormat CHistogram3D::SurfaceFormat()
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

CHistogram3D::CHistogram3D(QWidget* pParent)
    : QWidget(pParent),
      m_camera(m_mesh.Depth()),
      m_matrix(static_cast<size_t>(CSurfaceMesh::kSide * CSurfaceMesh::kSide), 0.0f)
{
    CreateContext();
}

CHistogram3D::~CHistogram3D()
{
    if (m_pContext != nullptr && m_pContext->makeCurrent(m_pOffscreen.get())) {
        m_pFramebuffer.reset();
        m_pContext->doneCurrent();
    }
}

void CHistogram3D::CreateContext()
{
    auto pContext = std::make_unique<QOpenGLContext>();
    pContext->setFormat(SurfaceFormat());
    if (!pContext->create()) {
        return;
    }
    m_pOffscreen = std::make_unique<QOffscreenSurface>();
    m_pOffscreen->setFormat(pContext->format());
    m_pOffscreen->create();
    m_pContext = std::move(pContext);
    if (m_pOffscreen->isValid() && m_pContext->makeCurrent(m_pOffscreen.get())) {
        InitializeGL();
        m_pContext->doneCurrent();
    }
}

bool CHistogram3D::isValid() const
{
    return m_pContext != nullptr && m_pContext->isValid() && m_bInitialized;
}

void CHistogram3D::SetData(const CDetectorChannel& channel)
{
    CChannelSnapshots::Histogram3D(channel, m_matrix);
    m_mesh.SetData(m_matrix);
}

const char* CHistogram3D::ProbeContext()
{
    QOpenGLContext context;
    context.setFormat(SurfaceFormat());
    if (!context.create()) {
        return kCreateContextError;
    }
    if (!IsFixedFunction(context.format())) {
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

const char* CHistogram3D::ContextFailure() const
{
    // The context is first used when the widget is shown with a size in a window.
    const bool bSetUp = isVisible() && !size().isEmpty() && window()->windowHandle() != nullptr;
    if (!bSetUp) {
        return nullptr;
    }
    if (!isValid()) {
        return kCreateContextError;
    }
    if (!IsFixedFunction(context()->format())) {
        return kChoosePixelFormatError;
    }
    return m_bMakeCurrentFailed ? kMakeCurrentError : nullptr;
}

void CHistogram3D::InitializeGL()
{
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_DEPTH_TEST);
    // Front and back faces take their ambient and diffuse colour from the vertices.
    glEnable(GL_COLOR_MATERIAL);
    // White, and opaque: the picture is also read back as an image.
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    m_bInitialized = true;
}

bool CHistogram3D::MakeCurrent()
{
    m_bMakeCurrentFailed = !isValid() || !m_pContext->makeCurrent(m_pOffscreen.get());
    if (m_bMakeCurrentFailed) {
        return false;
    }
    const QSize pixels = (QSizeF(size()) * devicePixelRatio()).toSize().expandedTo(QSize(1, 1));
    if (m_pFramebuffer == nullptr || m_pFramebuffer->size() != pixels) {
        m_pFramebuffer = std::make_unique<QOpenGLFramebufferObject>(
            pixels, QOpenGLFramebufferObject::CombinedDepthStencil);
    }
    m_bMakeCurrentFailed = !m_pFramebuffer->isValid() || !m_pFramebuffer->bind();
    if (m_bMakeCurrentFailed) {
        m_pContext->doneCurrent();
        return false;
    }
    SetProjection(pixels.width(), pixels.height());
    return true;
}

void CHistogram3D::SetProjection(int nWidth, int nHeight) const
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(CSurfaceCamera::kFieldOfView, CSurfaceCamera::Aspect(nWidth, nHeight),
                   CSurfaceCamera::kNearPlane, CSurfaceCamera::kFarPlane);
    glViewport(0, 0, nWidth, nHeight);
    glMatrixMode(GL_MODELVIEW);
}

QImage CHistogram3D::RenderPicture()
{
    if (m_pChannel != nullptr && m_pChannel->IsActive()) {
        SetData(*m_pChannel);
    }
    if (!MakeCurrent()) {
        return {};
    }
    Render();
    QImage picture = m_pFramebuffer->toImage();
    picture.setDevicePixelRatio(devicePixelRatio());
    m_pFramebuffer->release();
    m_pContext->doneCurrent();
    return picture;
}

QImage CHistogram3D::grabFramebuffer()
{
    return RenderPicture();
}

void CHistogram3D::paintEvent(QPaintEvent* /*pEvent*/)
{
    const QImage picture = RenderPicture();
    QPainter painter(this);
    if (picture.isNull()) {
        painter.fillRect(rect(), Qt::white);
        return;
    }
    painter.drawImage(QPoint(0, 0), picture);
}

void CHistogram3D::Render()
{
    // No message from here: a modal box must not open in the middle of a paint.
    m_bMakeCurrentFailed = context() == nullptr || QOpenGLContext::currentContext() != context();
    if (m_bMakeCurrentFailed) {
        return;
    }
    m_quads.Build(m_mesh);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    SetLightsAndMaterials();
    glTranslatef(m_camera.m_fTranslationX, m_camera.m_fTranslationY, m_camera.m_fTranslationZ);
    glRotatef(m_camera.m_fRotationX, 1.0f, 0.0f, 0.0f);
    glRotatef(m_camera.m_fRotationY, 0.0f, 1.0f, 0.0f);
    DrawQuads();
}

// From arrays in one call: drawing a quad at a time took most of the window's time with
// software rendering.
void CHistogram3D::DrawQuads() const
{
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, m_quads.Positions().data());
    glNormalPointer(GL_FLOAT, 0, m_quads.Normals().data());
    glColorPointer(3, GL_FLOAT, 0, m_quads.Colours().data());
    glDrawArrays(GL_QUADS, 0, m_quads.CornerCount());
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

// Set with the model-view matrix at identity, so the light moves with the eye, not with the
// surface.
void CHistogram3D::SetLightsAndMaterials() const
{
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);

    const GLfloat position[4] = {
        Share(kLightXPercent - 50) * m_mesh.Width(),
        Share(kLightYPercent - 50) * m_mesh.MidExtent(),
        Share(kLightZPercent - 50) * m_mesh.Depth(),
        1.0f,
    };
    GLfloat colour[4];
    glLightfv(GL_LIGHT0, GL_POSITION, position);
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
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, Share(kMaterialShininessPercent) * kMaxShininess);
    SetGrey(colour, kMaterialEmissionPercent, 0.0f);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, colour);
}

void CHistogram3D::mousePressEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() == Qt::LeftButton) {
        const QPoint point = pEvent->position().toPoint();
        m_camera.MouseDown(point.x(), point.y());
    }
}

void CHistogram3D::mouseMoveEvent(QMouseEvent* pEvent)
{
    const QPoint point = pEvent->position().toPoint();
    if (m_camera.MouseMove(pEvent->modifiers().testFlag(Qt::ControlModifier), point.x(),
                           point.y())) {
        update();
    }
}

void CHistogram3D::mouseReleaseEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() == Qt::LeftButton) {
        m_camera.MouseUp();
    }
}
