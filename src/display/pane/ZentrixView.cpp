#include "display/pane/ZentrixView.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <iterator>

#include "archive/Archive.h"
#include "channel/ChannelSnapshots.h"
#include "channel/DetectorChannel.h"
#include "common/Prompt.h"
#include "display/pane/ChannelKind.h"
#include "display/pane/ViewCommands.h"
#include "display/pane/ViewContextMenu.h"
#include "display/pane/ViewPrinter.h"
#include "resources/Resource.h"

using namespace Resource;
using namespace ViewCommands;

namespace {

constexpr const char* kZeroOffsetOnText = "Zero Offset On";
constexpr const char* kZeroOffsetOffText = "Zero Offset Off";

constexpr const char* kNotInEnergyModeText = "Not Available in energy mode";

constexpr int kOtherViewCommands[] = {
    ID_CHANNEL_1,  ID_CHANNEL_2,         ID_ZERO_OFFSET,
    ID_CLEAR,      ID_CLEAR_ALL,         ID_LOAD_FILE,
    ID_FILE_PRINT, ID_FILE_PRINT_DIRECT, ID_FILE_PRINT_PREVIEW,
};

const QKeySequence kPrintPreviewKey(Qt::CTRL | Qt::SHIFT | Qt::Key_P);

CDetectorChannel& ChannelNumbered(int nChannel)
{
    return nChannel == 1 ? theChannel1 : theChannel2;
}

// "Zero Offset" works on power readings only.
const char* ZeroOffsetRefusal(const CDetectorChannel& channel)
{
    return CChannelKind::IsPowerMode(channel) ? nullptr : kNotInEnergyModeText;
}

}  // namespace

CZentrixView::CZentrixView(const SViewServices& services, QWidget* pParent)
    : QWidget(pParent), m_pChannel(&theChannel1), m_services(services)
{
    for (const SPaneModeRow& row : CPaneModes::Rows()) {
        m_modes.push_back(row.pfnMake(m_context));
    }
    // Every paint covers the whole pane, and Qt's backing store keeps the screen from flickering
    // while it does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    // A paused graph's cursor follows the pointer without a button held.
    setMouseTracking(true);
    RefreshUnit();
    AddKeyCommands();
    connect(&m_refreshTimer, &QTimer::timeout, this, &CZentrixView::OnRefreshTimer);
    connect(&m_liveGraphTimer, &QTimer::timeout, this, &CZentrixView::OnLiveGraphTimer);
    m_liveGraphTimer.setTimerType(Qt::PreciseTimer);
    m_refreshTimer.start(kRefreshMs);
    m_liveGraphTimer.start(kLiveGraphMs);
}

void CZentrixView::AddKeyCommands()
{
    for (const SPaneModeRow& row : CPaneModes::Rows()) {
        if (!row.HasKeys()) {
            continue;
        }
        const std::pair<int, QKeyCombination> keys[] = {
            {row.nChannel1Command, Qt::ControlModifier | row.key},
            {row.nChannel2Command, Qt::ControlModifier | Qt::ShiftModifier | row.key}};
        for (const auto& [nId, key] : keys) {
            auto* pAction = new QAction(this);
            pAction->setShortcut(QKeySequence(key));
            pAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            connect(pAction, &QAction::triggered, this, [this, nId] { OnCommand(nId); });
            addAction(pAction);
        }
    }
    auto* pPreview = new QAction(this);
    pPreview->setShortcut(kPrintPreviewKey);
    pPreview->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(pPreview, &QAction::triggered, this, [this] { OnCommand(ID_FILE_PRINT_PREVIEW); });
    addAction(pPreview);
}

bool CZentrixView::IsViewCommand(int nId)
{
    for (const SPaneModeRow& row : CPaneModes::Rows()) {
        if (nId == row.nCommand ||
            (row.HasKeys() && (nId == row.nChannel1Command || nId == row.nChannel2Command))) {
            return true;
        }
    }
    return std::find(std::begin(kOtherViewCommands), std::end(kOtherViewCommands), nId) !=
           std::end(kOtherViewCommands);
}

void CZentrixView::OnCommand(int nId)
{
    for (const SPaneModeRow& row : CPaneModes::Rows()) {
        if (nId == row.nCommand) {
            OnDisplayMode(row.nMode);
            return;
        }
        if (row.HasKeys() && (nId == row.nChannel1Command || nId == row.nChannel2Command)) {
            OnChannelMode(ChannelNumbered(nId == row.nChannel1Command ? 1 : 2), row.nMode);
            return;
        }
    }
    switch (nId) {
        case ID_CHANNEL_1:
            OnChannel1();
            break;
        case ID_CHANNEL_2:
            OnChannel2();
            break;
        case ID_ZERO_OFFSET:
            OnZeroOffset();
            break;
        case ID_CLEAR:
            OnClear();
            break;
        case ID_CLEAR_ALL:
            OnClearAll();
            break;
        case ID_LOAD_FILE:
            OnLoadFile();
            break;
        case ID_FILE_PRINT:
            CViewPrinter::Print(*this);
            break;
        case ID_FILE_PRINT_DIRECT:
            CViewPrinter::PrintDirect(*this);
            break;
        case ID_FILE_PRINT_PREVIEW:
            CViewPrinter::PrintPreview(*this);
            break;
        default:
            break;
    }
}

void CZentrixView::OnChannel1()
{
    SetChannel(theChannel1);
    ReloadShownFile();
    update();
}

void CZentrixView::OnChannel2()
{
    SetChannel(theChannel2);
    ReloadShownFile();
    update();
}

// A graph showing a file shows the file of the channel chosen now.
void CZentrixView::ReloadShownFile()
{
    if (m_graphMode.ShowsFile()) {
        m_graphMode.Load(*m_pChannel);
    }
}

void CZentrixView::SetChannel(CDetectorChannel& channel)
{
    if (&channel != m_pChannel) {
        m_graphMode.Graph().ForgetChannelPoints();
    }
    m_pChannel = &channel;
    RefreshUnit();
}

void CZentrixView::RefreshUnit()
{
    m_pChannel->GetUnit(m_strUnit);
}

CPaneMode* CZentrixView::ModeNumbered(int nMode)
{
    const auto rows = CPaneModes::Rows();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].nMode == nMode) {
            return m_modes[i].get();
        }
    }
    return nullptr;
}

void CZentrixView::CoverPane()
{
    const CPaneMode* pCurrent = CurrentMode();
    for (const std::unique_ptr<CPaneMode>& pMode : m_modes) {
        pMode->Cover(pMode.get() == pCurrent, *m_pChannel);
    }
}

void CZentrixView::OnDisplayMode(int nMode)
{
    CPaneMode* pMode = ModeNumbered(nMode);
    if (const char* pszRefusal = pMode != nullptr ? pMode->Refusal(*m_pChannel) : nullptr) {
        m_services.prompt.Message(pszRefusal);
        return;
    }
    m_nMode = nMode;
    CoverPane();
    if (pMode != nullptr) {
        pMode->OnChosen();
    }
    if (pMode == nullptr || pMode->ShowsAtOnce()) {
        update();
    }
}

void CZentrixView::OnChannelMode(CDetectorChannel& channel, int nMode)
{
    if (!channel.IsActive()) {
        return;
    }
    const CPaneMode* pMode = ModeNumbered(nMode);
    if (const char* pszRefusal = pMode != nullptr ? pMode->Refusal(channel) : nullptr) {
        m_services.prompt.Message(pszRefusal);
        return;
    }
    if (m_graphMode.ShowsFile()) {
        m_graphMode.ShowLive();
    }
    SetChannel(channel);
    m_nMode = nMode;
    CoverPane();
    update();
}

void CZentrixView::OnZeroOffset()
{
    if (const char* pszRefusal = ZeroOffsetRefusal(*m_pChannel)) {
        m_services.prompt.Message(pszRefusal);
        return;
    }
    // Only this thread changes the offset, so it is read without the channel's lock.
    const bool bWasOff = m_pChannel->m_fZeroOffset == 0.0f;
    m_pChannel->ToggleZeroOffset();
    m_services.prompt.Message(bWasOff ? kZeroOffsetOnText : kZeroOffsetOffText);
}

void CZentrixView::OnClear()
{
    if (!m_pChannel->IsActive()) {
        return;
    }
    if (CPaneMode* pMode = CurrentMode()) {
        pMode->Clear(*m_pChannel, m_services.prompt);
    }
    update();
}

void CZentrixView::OnClearAll()
{
    const QList<CZentrixView*> panes = PanesOfTheViewArea();
    for (CZentrixView* pPane : panes) {
        pPane->OnClear();
    }
    for (CZentrixView* pPane : panes) {
        pPane->update();
    }
}

// The panes are the views that share this one's parent, the view area.
QList<CZentrixView*> CZentrixView::PanesOfTheViewArea()
{
    if (parentWidget() == nullptr) {
        return {this};
    }
    return parentWidget()->findChildren<CZentrixView*>(Qt::FindDirectChildrenOnly);
}

void CZentrixView::OnLoadFile()
{
    m_nMode = Graphic;
    if (!CChannelSnapshots::FileName(*m_pChannel).empty()) {
        m_graphMode.Load(*m_pChannel);
        update();
    }
}

void CZentrixView::ShowFile(const std::string& strPath)
{
    m_nMode = Graphic;
    CoverPane();
    m_graphMode.LoadPath(strPath);
    update();
}

void CZentrixView::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteInt32(m_nMode);
        ar.WriteInt32(m_pChannel->m_nChannel);
        return;
    }
    m_nMode = ar.ReadInt32();
    const int32_t nChannel = ar.ReadInt32();
    if (nChannel == 1 && m_pChannel != &theChannel1) {
        OnChannel1();
    } else if (nChannel == 2 && m_pChannel != &theChannel2) {
        OnChannel2();
    }
}

// A mode of no known id repaints with this tick, as an empty pane.
void CZentrixView::OnRefreshTimer()
{
    CoverPane();
    if (const CPaneMode* pMode = CurrentMode();
        pMode != nullptr && pMode->RefreshMs() != kRefreshMs) {
        return;
    }
    update();
    RefreshUnit();
}

void CZentrixView::OnLiveGraphTimer()
{
    if (const CPaneMode* pMode = CurrentMode();
        pMode != nullptr && pMode->RefreshMs() == kLiveGraphMs) {
        update();
    }
}

void CZentrixView::resizeEvent(QResizeEvent* pEvent)
{
    QWidget::resizeEvent(pEvent);
    m_layout.Resize(width(), height());
    for (const std::unique_ptr<CPaneMode>& pMode : m_modes) {
        pMode->Resize(rect());
    }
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
        QWidget::mouseDoubleClickEvent(pEvent);  // a second press (the statistics pause)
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
    // The menu's commands would change the graph while its file is read.
    if (m_graphMode.IsLoading() || !rect().contains(pEvent->pos())) {
        return;
    }
    QMenu menu(this);
    CViewContextMenu::Fill(menu);
    if (const QAction* pChosen = menu.exec(pEvent->globalPos())) {
        RunMenuCommand(pChosen->data().toInt());
    }
}

void CZentrixView::RunMenuCommand(int nId)
{
    if (IsViewCommand(nId)) {
        OnCommand(nId);
    } else {
        emit frameCommand(nId);
    }
}

void CZentrixView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // A mode no pane knows, from a damaged layout file: an empty pane.
    if (CPaneMode* pMode = CurrentMode()) {
        pMode->Paint(painter, *m_pChannel);
    }
}
