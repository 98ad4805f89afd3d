#pragma once

#include <QTimer>

class CZentrixView;

// The pane's two repaint clocks: the refresh tick, which also covers the pane with its mode's
// widget and takes the channel's unit again, and the faster tick of the live graph. The
// current mode's RefreshMs says which of them repaints it.
class CPaneRefreshTimers {
public:
    explicit CPaneRefreshTimers(CZentrixView& pane);

private:
    void OnRefresh();
    void OnLiveGraph();

    CZentrixView& m_pane;
    QTimer m_refreshTimer;
    QTimer m_liveGraphTimer;
};
