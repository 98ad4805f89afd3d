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

// A mode of no known id repaints with this tick, as an empty pane. The live graph, which
// repaints with its own tick, takes the unit here as well: a head found after the pane was
// made turns its "W" into "J".
void CPaneRefreshTimers::OnRefresh()
{
    m_pane.CoverPane();
    const CPaneMode* pMode = m_pane.CurrentMode();
    const int nRefreshMs = pMode != nullptr ? pMode->RefreshMs() : CPaneMode::kRefreshMs;
    // A loaded file's picture keeps the unit it was drawn with until the user acts on it.
    if (nRefreshMs != CPaneMode::kNoRefresh) {
        m_pane.RefreshUnit();
    }
    if (nRefreshMs == CPaneMode::kRefreshMs) {
        m_pane.update();
    }
}

void CPaneRefreshTimers::OnLiveGraph()
{
    if (const CPaneMode* pMode = m_pane.CurrentMode();
        pMode != nullptr && pMode->RefreshMs() == CPaneMode::kLiveGraphMs) {
        m_pane.update();
    }
}
