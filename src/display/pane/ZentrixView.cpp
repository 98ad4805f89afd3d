#include "display/pane/ZentrixView.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <iterator>
#include <mutex>

#include "archive/Archive.h"
#include "channel/DetectorChannel.h"
#include "common/Prompt.h"
#include "display/pane/ChannelKind.h"
#include "display/pane/ModeClear.h"
#include "display/pane/ModeRules.h"
#include "display/pane/PanelTitle.h"
#include "display/pane/ViewCommands.h"
#include "display/pane/ViewContextMenu.h"
#include "display/pane/ViewPrinter.h"
#include "display/panels/ChannelReading.h"
#include "display/panels/RatioPanel.h"
#include "display/panels/RealTimePanel.h"
#include "display/panels/ScaleStepper.h"
#include "display/panels/StatisticsPanel.h"
#include "link/UnitPort.h"
#include "resources/Resource.h"

using namespace Resource;
using namespace ViewCommands;

namespace {

constexpr const char* kZeroOffsetOnText = "Zero Offset On";
constexpr const char* kZeroOffsetOffText = "Zero Offset Off";

// The commands that show a channel in a mode, and their keys: Ctrl+digit for channel 1,
// Ctrl+Shift+digit for channel 2.
struct SChannelModeCommand {
    int nId;
    int nChannel;
    int nMode;
    Qt::Key key;
};

constexpr SChannelModeCommand kChannelModeCommands[] = {
    {ID_CHANNEL_1_REAL_TIME, 1, DisplayMode::RealTime, Qt::Key_1},
    {ID_CHANNEL_1_STATISTICS, 1, DisplayMode::Statistics, Qt::Key_2},
    {ID_CHANNEL_1_GRAPHIC, 1, DisplayMode::Graphic, Qt::Key_3},
    {ID_CHANNEL_1_HISTOGRAM, 1, DisplayMode::Histogram, Qt::Key_4},
    {ID_CHANNEL_1_HISTOGRAM_3D, 1, DisplayMode::Histogram3D, Qt::Key_5},
    {ID_CHANNEL_2_REAL_TIME, 2, DisplayMode::RealTime, Qt::Key_1},
    {ID_CHANNEL_2_STATISTICS, 2, DisplayMode::Statistics, Qt::Key_2},
    {ID_CHANNEL_2_GRAPHIC, 2, DisplayMode::Graphic, Qt::Key_3},
    {ID_CHANNEL_2_HISTOGRAM, 2, DisplayMode::Histogram, Qt::Key_4},
    {ID_CHANNEL_2_HISTOGRAM_3D, 2, DisplayMode::Histogram3D, Qt::Key_5},
};

struct SModeCommand {
    int nId;
    int nMode;
};

constexpr SModeCommand kModeCommands[] = {
    {ID_REAL_TIME, DisplayMode::RealTime},
    {ID_STATISTICS, DisplayMode::Statistics},
    {ID_GRAPHIC, DisplayMode::Graphic},
    {ID_HISTOGRAM, DisplayMode::Histogram},
    {ID_HISTOGRAM_3D, DisplayMode::Histogram3D},
    {ID_RATIO_1_OVER_2, DisplayMode::Ratio1Over2},
    {ID_RATIO_2_OVER_1, DisplayMode::Ratio2Over1},
};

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

}  // namespace

CZentrixView::CZentrixView(const SViewServices& services, QWidget* pParent)
    : QWidget(pParent),
      m_pChannel(&theChannel1),
      m_services(services),
      m_histogram3D(services.prompt, *this)
{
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
    for (const SChannelModeCommand& command : kChannelModeCommands) {
        auto* pAction = new QAction(this);
        const Qt::KeyboardModifiers modifiers =
            command.nChannel == 1 ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier;
        pAction->setShortcut(QKeySequence(modifiers | command.key));
        pAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(pAction, &QAction::triggered, this, [this, nId = command.nId] { OnCommand(nId); });
        addAction(pAction);
    }
    auto* pPreview = new QAction(this);
    pPreview->setShortcut(kPrintPreviewKey);
    pPreview->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(pPreview, &QAction::triggered, this, [this] { OnCommand(ID_FILE_PRINT_PREVIEW); });
    addAction(pPreview);
}

bool CZentrixView::IsViewCommand(int nId)
{
    for (const SChannelModeCommand& command : kChannelModeCommands) {
        if (command.nId == nId) {
            return true;
        }
    }
    for (const SModeCommand& command : kModeCommands) {
        if (command.nId == nId) {
            return true;
        }
    }
    return std::find(std::begin(kOtherViewCommands), std::end(kOtherViewCommands), nId) !=
           std::end(kOtherViewCommands);
}

void CZentrixView::OnCommand(int nId)
{
    for (const SChannelModeCommand& command : kChannelModeCommands) {
        if (command.nId == nId) {
            OnChannelMode(ChannelNumbered(command.nChannel), command.nMode);
            return;
        }
    }
    for (const SModeCommand& command : kModeCommands) {
        if (command.nId == nId) {
            OnDisplayMode(command.nMode);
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
    m_histogram.SetUnit(m_strUnit);
}

void CZentrixView::OnDisplayMode(int nMode)
{
    if (const char* pszRefusal = CModeRules::Refusal(nMode, *m_pChannel)) {
        m_services.prompt.Message(pszRefusal);
        return;
    }
    m_nMode = nMode;
    ShowHistogram3D();
    if (nMode == Graphic) {
        m_graphMode.ShowLive();
    }
    // The statistics appear with the next refresh tick, which takes their first snapshot.
    if (nMode != Statistics) {
        update();
    }
}

void CZentrixView::OnChannelMode(CDetectorChannel& channel, int nMode)
{
    if (!channel.IsActive()) {
        return;
    }
    if (const char* pszRefusal = CModeRules::Refusal(nMode, channel)) {
        m_services.prompt.Message(pszRefusal);
        return;
    }
    if (m_graphMode.ShowsFile()) {
        m_graphMode.ShowLive();
    }
    SetChannel(channel);
    m_nMode = nMode;
    ShowHistogram3D();
    update();
}

void CZentrixView::OnZeroOffset()
{
    if (const char* pszRefusal = CModeRules::ZeroOffsetRefusal(*m_pChannel)) {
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
    CModeClear::Clear(m_nMode, *m_pChannel, m_services.prompt);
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
    std::string strFileName;
    {
        const std::lock_guard lock(m_pChannel->Mutex());
        strFileName = m_pChannel->m_strFileName;
    }
    if (!strFileName.empty()) {
        m_graphMode.Load(*m_pChannel);
        update();
    }
}

void CZentrixView::ShowFile(const std::string& strPath)
{
    m_nMode = Graphic;
    ShowHistogram3D();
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

void CZentrixView::OnRefreshTimer()
{
    ShowHistogram3D();
    if (m_nMode == Graphic) {
        return;
    }
    update();
    RefreshUnit();
}

void CZentrixView::OnLiveGraphTimer()
{
    if (m_nMode == Graphic && !m_graphMode.ShowsFile()) {
        update();
    }
}

void CZentrixView::resizeEvent(QResizeEvent* pEvent)
{
    QWidget::resizeEvent(pEvent);
    m_layout.Resize(width(), height());
    m_histogram.SetRect(m_layout.HistogramRect());
    m_histogram3D.Resize(rect());
    m_graphMode.Resize(m_layout.GraphRect());
}

void CZentrixView::mousePressEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() == Qt::LeftButton) {
        if (m_nMode == RealTime) {
            CScaleStepper(m_services.port, m_services.pause)
                .OnArrowClick(m_arrows, pEvent->position().toPoint(), *m_pChannel);
        } else if (m_nMode == Statistics) {
            m_bPaused = !m_bPaused;
        } else if (m_nMode == Graphic) {
            m_graphMode.OnPress(pEvent->position().toPoint());
        }
    }
}

void CZentrixView::mouseReleaseEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() == Qt::LeftButton && m_nMode == Graphic) {
        m_graphMode.OnRelease();
    }
}

void CZentrixView::mouseMoveEvent(QMouseEvent* pEvent)
{
    const QPoint point = pEvent->position().toPoint();
    if (m_nMode == Histogram) {
        m_histogram.SetCursor(point);
        update();
    } else if (m_nMode == Graphic) {
        m_graphMode.OnMove(point);
    } else if (m_nMode == Statistics && m_bPaused) {
        m_graphMode.FollowPointer(point);
    }
}

void CZentrixView::mouseDoubleClickEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() == Qt::LeftButton && m_nMode == Graphic) {
        m_graphMode.OnDoubleClick(pEvent->position().toPoint(), *m_pChannel);
    } else {
        QWidget::mouseDoubleClickEvent(pEvent);  // a second press (the statistics pause)
    }
}

void CZentrixView::wheelEvent(QWheelEvent* pEvent)
{
    const QPoint delta = pEvent->angleDelta();
    // Some systems turn a vertical wheel with Shift held into a horizontal one.
    const int nDelta = delta.y() != 0 ? delta.y() : delta.x();
    if (m_nMode == Graphic && nDelta != 0) {
        const bool bShiftOnly =
            pEvent->modifiers() == Qt::ShiftModifier && pEvent->buttons() == Qt::NoButton;
        m_graphMode.OnWheel(nDelta, bShiftOnly);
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
    switch (m_nMode) {
        case RealTime:
            DrawRealTime(painter);
            break;
        case Statistics:
            DrawStatistics(painter);
            break;
        case Graphic:
            m_graphMode.Paint(painter, *m_pChannel, TitleText({}), m_strUnit);
            break;
        case Histogram:
            DrawHistogram(painter);
            break;
        case Histogram3D:
            break;  // drawn by the 3D histogram, which covers the pane
        case Ratio1Over2:
            DrawRatio(painter, true);
            break;
        case Ratio2Over1:
            DrawRatio(painter, false);
            break;
        default:
            break;  // a mode no pane knows, from a damaged layout file: an empty pane
    }
}

std::string CZentrixView::TitleText(const std::string& strTitle) const
{
    if (!strTitle.empty()) {
        return strTitle;
    }
    std::string strName;
    m_pChannel->GetDetectorName(strName);
    return CPanelTitle::ChannelTitle(m_pChannel->m_nChannel, strName);
}

void CZentrixView::DrawTitle(QPainter& painter, const std::string& strTitle)
{
    // The pause also freezes the time graph, but only the statistics say so.
    CPanelTitle::Draw(painter, TitleText(strTitle), m_bPaused && m_nMode == Statistics);
}

void CZentrixView::DrawRealTime(QPainter& painter)
{
    DrawTitle(painter, {});
    const SChannelReading reading = SChannelReading::Take(*m_pChannel, m_services.port.IsOpen());
    m_arrows = CViewLayout::ArrowSquares(m_layout.Box(1));
    CRealTimePanel::Draw(painter, m_layout, reading, m_strUnit, CChannelKind::IsAnyAcquiring());
}

void CZentrixView::DrawStatistics(QPainter& painter)
{
    DrawTitle(painter, {});
    const bool bPowerMode = CChannelKind::IsPowerMode(*m_pChannel);
    if (!m_pChannel->IsActive()) {
        m_statistics.ClearForIdleChannel();
    } else if (!m_bPaused) {
        m_statistics.Follow(*m_pChannel, bPowerMode, m_services.clock);
    }
    const SChannelReading reading = SChannelReading::Take(*m_pChannel, m_services.port.IsOpen());
    CStatisticsPanel::Draw(painter, m_layout,
                           bPowerMode ? CStatisticsPanel::PowerLines(m_statistics)
                                      : CStatisticsPanel::EnergyLines(m_statistics),
                           bPowerMode, m_bPaused, reading.m_bOutOfRange, m_strUnit);
}

void CZentrixView::DrawRatio(QPainter& painter, bool b1Over2)
{
    DrawTitle(painter, b1Over2 ? CRatioPanel::kTitle1Over2 : CRatioPanel::kTitle2Over1);
    CRatioPanel::Draw(painter, m_layout,
                      CRatioPanel::ChannelsRatioText(b1Over2, m_services.port.IsOpen()));
}

void CZentrixView::DrawHistogram(QPainter& painter)
{
    DrawTitle(painter, {});
    if (m_pChannel->IsActive()) {
        m_histogram.SetData(*m_pChannel);
    }
    m_histogram.Draw(painter);
}

void CZentrixView::ShowHistogram3D()
{
    m_histogram3D.Show(m_nMode == Histogram3D, *m_pChannel);
}
