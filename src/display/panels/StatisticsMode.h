#pragma once

#include "display/pane/PaneMode.h"
#include "display/panels/StatisticsSnapshot.h"

// "Statistics": the channel's statistics, which a click freezes (the pane's pause) and a
// second click lets follow the channel again. "Clear" leaves them while a recording runs,
// since its file's periods count with them, and tells the user so.
class CStatisticsMode final : public CPaneMode {
public:
    explicit CStatisticsMode(SPaneModeContext& context) : m_context(context) {}

    // The first snapshot is taken by the refresh tick.
    bool ShowsAtOnce() const override { return false; }
    void Paint(QPainter& painter, CDetectorChannel& channel) override;
    void OnPress(QPoint point, CDetectorChannel& channel) override;
    // A double click is one click to the user, whose press has toggled the pause already.
    bool OnDoubleClick(QPoint, CDetectorChannel&) override { return true; }
    void OnMove(QPoint point) override;
    void Clear(CDetectorChannel& channel, CPrompt& prompt) override;

private:
    SPaneModeContext& m_context;
    SStatisticsSnapshot m_statistics;
};
