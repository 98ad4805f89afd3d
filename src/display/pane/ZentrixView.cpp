#include "display/pane/ZentrixView.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QScopedValueRollback>
#include <QWheelEvent>

#include "channel/DetectorChannel.h"
#include "display/pane/PaneCommands.h"
#include "display/pane/PaneGraphFile.h"
#include "display/pane/PaneLayoutRecord.h"
#include "display/pane/UiWorkTimes.h"
#include "display/pane/ViewContextMenu.h"

CZentrixView::CZentrixView(const SViewServices& services, QWidget* pParent)
    : QWidget(pParent), m_pChannel(&theChannel1), m_services(services)
{
    // Every paint covers the whole pane, and Qt's backing store keeps the screen from flickering
    // while it does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    // A paused graph's cursor follows the pointer without a button held.
    setMouseTracking(true);
    RefreshUnit();
    CPaneCommands::AddKeys(*this);
}

bool CZentrixView::IsViewCommand(int nId)
{
    return CPaneCommands::IsPaneCommand(nId);
}

void CZentrixView::OnCommand(int nId)
{
    CPaneCommands::Run(*this, nId);
}

void CZentrixView::ShowFile(const std::string& strPath)
{
    CPaneGraphFile::ShowPath(*this, strPath);
}

void CZentrixView::Serialize(CArchive& ar)
{
    CPaneLayoutRecord::Serialize(*this, ar);
}

void CZentrixView::RefreshUnit()
{
    m_pChannel->GetUnit(m_strUnit);
}

void CZentrixView::CoverPane()
{
    m_modes.Cover(CurrentMode(), *m_pChannel);
}

void CZentrixView::Render(QPainter& painter)
{
    const QScopedValueRollback drawsPicture(m_bDrawsPicture, true);
    render(&painter);
}

QPixmap CZentrixView::Picture()
{
    const QScopedValueRollback drawsPicture(m_bDrawsPicture, true);
    return grab();
}

void CZentrixView::resizeEvent(QResizeEvent* pEvent)
{
    QWidget::resizeEvent(pEvent);
    m_layout.Resize(width(), height());
    m_modes.Resize(rect());
}

void CZentrixView::mousePressEvent(QMouseEvent* pEvent)
{
    CPaneMode* pMode = CurrentMode();
    if (pEvent->button() == Qt::LeftButton && pMode != nullptr) {
        pMode->OnPress(pEvent->position().toPoint(), *m_pChannel);
    }
}

void CZentrixView::mouseReleaseEvent(QMouseEvent* pEvent)
{
    CPaneMode* pMode = CurrentMode();
    if (pEvent->button() == Qt::LeftButton && pMode != nullptr) {
        pMode->OnRelease();
    }
}

void CZentrixView::mouseMoveEvent(QMouseEvent* pEvent)
{
    if (CPaneMode* pMode = CurrentMode()) {
        pMode->OnMove(pEvent->position().toPoint());
    }
}

void CZentrixView::mouseDoubleClickEvent(QMouseEvent* pEvent)
{
    CPaneMode* pMode = CurrentMode();
    if (pEvent->button() != Qt::LeftButton || pMode == nullptr ||
        !pMode->OnDoubleClick(pEvent->position().toPoint(), *m_pChannel)) {
        QWidget::mouseDoubleClickEvent(pEvent);  // a second press (the scale arrows)
    }
}

void CZentrixView::wheelEvent(QWheelEvent* pEvent)
{
    const QPoint delta = pEvent->angleDelta();
    // Some systems turn a vertical wheel with Shift held into a horizontal one.
    const int nDelta = delta.y() != 0 ? delta.y() : delta.x();
    CPaneMode* pMode = CurrentMode();
    if (pMode != nullptr && nDelta != 0) {
        const bool bShiftOnly =
            pEvent->modifiers() == Qt::ShiftModifier && pEvent->buttons() == Qt::NoButton;
        pMode->OnWheel(nDelta, bShiftOnly);
    }
}

void CZentrixView::contextMenuEvent(QContextMenuEvent* pEvent)
{
    // Open while a file loads too: another file, the live graph or another mode calls the
    // reading off.
    if (!rect().contains(pEvent->pos())) {
        return;
    }
    const std::optional<int> chosen = CViewContextMenu::Choose(*this, pEvent->globalPos(), m_graphMode.Follows());
    if (chosen && !CPaneCommands::Run(*this, *chosen)) {
        emit frameCommand(*chosen);
    }
}

void CZentrixView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // A mode no pane knows, from a damaged layout file: an empty pane.
    if (CPaneMode* pMode = CurrentMode()) {
        const CWorkTimer timer(CUiWorkTimes::Program().Paint(m_nMode));
        painter.save();
        pMode->Paint(painter, *m_pChannel);
        painter.restore();
    }
    // The Display commands and the pane's keys act on the pane with the focus.
    if (hasFocus() && !m_bDrawsPicture) {
        DrawFocusFrame(painter);
    }
}

void CZentrixView::DrawFocusFrame(QPainter& painter) const
{
    constexpr int kWidth = CViewLayout::kFocusFrameWidth;
    QPen pen(palette().color(QPalette::Active, QPalette::Highlight), kWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    constexpr qreal kHalf = kWidth / 2.0;
    painter.drawRect(QRectF(rect()).adjusted(kHalf, kHalf, -kHalf, -kHalf));
}
