/*
 * Shows a channel's matrix as a 3D surface whose pictures come from a drawing thread. Refresh
 * copies the channel's matrix, rebuilds the mesh only when the counts changed, and combines mesh,
 * camera view and pixel size into a scene, which goes to the thread only while visible and when it
 * differs from the last one asked for. OnPictureReady takes each finished picture on the UI thread
 * and schedules a repaint that paintEvent serves. Mouse drags move the camera and ask the same
 * way.
 */
#include "display/histogram/Histogram3D.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include "channel/ChannelSnapshots.h"
#include "channel/DetectorChannel.h"
#include "display/histogram/SurfaceRenderThread.h"
#include "display/pane/PaneModes.h"
#include "display/pane/UiWorkTimes.h"

namespace {

std::shared_ptr<const CSurfaceMesh> MeshOf(const std::vector<float>& matrix)
{
    auto pMesh = std::make_shared<CSurfaceMesh>();
    pMesh->SetData(matrix);
    return pMesh;
}

}  // namespace

// Members initialise in declaration order: m_matrix, then the mesh built from it, then the camera,
// which reads the mesh's depth.
CHistogram3D::CHistogram3D(QWidget* pParent)
    : QWidget(pParent),
      m_matrix(static_cast<size_t>(CSurfaceMesh::kSide * CSurfaceMesh::kSide), 0.0f),
      m_pMesh(MeshOf(m_matrix)),
      m_camera(m_pMesh->Depth()),
      m_pRenderThread(new CSurfaceRenderThread(std::make_unique<CSurfaceRenderer>()))
{
    // Queued, so OnPictureReady runs in this widget's thread whichever thread emits the signal.
    connect(m_pRenderThread, &CSurfaceRenderThread::pictureReady, this,
            &CHistogram3D::OnPictureReady, Qt::QueuedConnection);
}

CHistogram3D::~CHistogram3D()
{
    m_pRenderThread->Retire();
}

bool CHistogram3D::isValid() const
{
    return m_pRenderThread->Renderer().IsValid();
}

const std::string& CHistogram3D::RendererName() const
{
    return m_pRenderThread->Renderer().RendererName();
}

uint64_t CHistogram3D::PicturesDrawn() const
{
    return m_pRenderThread->PicturesDrawn();
}

const char* CHistogram3D::ContextFailure() const
{
    // The context is first used when the widget is shown with a size in a window.
    const bool bSetUp = isVisible() && !size().isEmpty() && window()->windowHandle() != nullptr;
    if (!bSetUp) {
        return nullptr;
    }
    const CSurfaceRenderer& renderer = m_pRenderThread->Renderer();
    if (!renderer.IsValid()) {
        return kCreateContextError;
    }
    // A valid context without fixed-function support is reported as a pixel-format failure.
    if (!renderer.IsFixedFunction()) {
        return kChoosePixelFormatError;
    }
    return renderer.MakeCurrentFailed() ? kMakeCurrentError : nullptr;
}

// Timed as the mode's paint: it is what a refresh tick costs the UI thread in this mode.
void CHistogram3D::Refresh()
{
    const CWorkTimer timer(CUiWorkTimes::Program().Paint(DisplayMode::Histogram3D));
    TakeChannelMatrix();
    RequestIfChanged();
}

void CHistogram3D::TakeChannelMatrix()
{
    if (m_pChannel != nullptr && m_pChannel->IsActive()) {
        CChannelSnapshots::Histogram3D(*m_pChannel, m_snapshot);
        SetData(m_snapshot);
    }
}

// Counts that did not change keep their mesh, so the scene stays the same and nothing is drawn.
void CHistogram3D::SetData(const std::vector<float>& matrix)
{
    if (matrix != m_matrix) {
        m_matrix = matrix;
        m_pMesh = MeshOf(m_matrix);
    }
}

SSurfaceScene CHistogram3D::Scene() const
{
    // Physical pixels, at least 1 by 1: a 300 by 200 widget at ratio 1.5 asks for 450 by 300.
    const QSize pixels = (QSizeF(size()) * devicePixelRatio()).toSize().expandedTo(QSize(1, 1));
    return {m_pMesh, m_camera.View(), pixels, devicePixelRatio()};
}

void CHistogram3D::RequestIfChanged()
{
    const SSurfaceScene scene = Scene();
    // Hidden, it asks for nothing; an unchanged scene would only redraw the picture already asked
    // for.
    if (!isVisible() || scene == m_asked) {
        return;
    }
    m_asked = scene;
    m_nSceneAsked = m_pRenderThread->Request(scene);
}

void CHistogram3D::OnPictureReady()
{
    if (m_pRenderThread->TakePicture(m_picture, m_nSceneShown)) {
        update();
    }
}

// Asks even when hidden or unchanged, then blocks for that scene's number and takes the picture
// directly instead of waiting for the queued signal.
QImage CHistogram3D::grabFramebuffer()
{
    TakeChannelMatrix();
    m_asked = Scene();
    m_nSceneAsked = m_pRenderThread->Request(m_asked);
    m_pRenderThread->WaitForPicture(m_nSceneAsked);
    OnPictureReady();
    return m_picture;
}

void CHistogram3D::paintEvent(QPaintEvent* /*pEvent*/)
{
    const CWorkTimer timer(CUiWorkTimes::Program().Paint(DisplayMode::Histogram3D));
    QPainter painter(this);
    if (m_picture.isNull()) {
        painter.fillRect(rect(), Qt::white);
        return;
    }
    painter.drawImage(QPoint(0, 0), m_picture);
}

void CHistogram3D::resizeEvent(QResizeEvent* /*pEvent*/)
{
    RequestIfChanged();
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
    // Moves without a drag change nothing and ask for no picture.
    if (m_camera.MouseMove(pEvent->modifiers().testFlag(Qt::ControlModifier), point.x(),
                           point.y())) {
        RequestIfChanged();
    }
}

void CHistogram3D::mouseReleaseEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() == Qt::LeftButton) {
        m_camera.MouseUp();
    }
}
