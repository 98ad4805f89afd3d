#include "display/pane/PaneRefreshTimers.h"

#include "display/pane/PaneMode.h"
#include "display/pane/ZentrixView.h"

CPaneRefreshTimers::CPaneRefreshTimers(CZentrixView& pane) : m_pane(pane)
{
    QObject::connect(&m_refreshTimer, &QTimer::timeout, &pane, [this] { OnRefresh(); });
    QObject::connect(&m_liveGraphTimer, &QTimer::timeout, &pane, [this] { OnLiveGraph(); });
    m_liveGraphTimer.setTimerType(Qt::PreciseTimer);
    m_refreshTimer.start(CPaneMode::kRefreshMs);
    m_liveGraphTimer.start(CPaneMode::kLiveGraphMs);
}

// A mode of no known id repaints with this tick, as an empty pane.
void CPaneRefreshTimers::OnRefresh()
{
    m_pane.CoverPane();
    if (const CPaneMode* pMode = m_pane.CurrentMode();
        pMode != nullptr && pMode->RefreshMs() != CPaneMode::kRefreshMs) {
        return;
    }
    m_pane.update();
    m_pane.RefreshUnit();
}

void CPaneRefreshTimers::OnLiveGraph()
{
    if (const CPaneMode* pMode = m_pane.CurrentMode();
        pMode != nullptr && pMode->RefreshMs() == CPaneMode::kLiveGraphMs) {
        m_pane.update();
    }
}
