#pragma once

#include "display/pane/PaneMode.h"
#include "display/pane/ViewLayout.h"

// "Real time": the channel's latest reading in large figures, with its scale, wavelength and
// the arrows that step the unit's scale.
class CRealTimeMode final : public CPaneMode {
public:
    explicit CRealTimeMode(SPaneModeContext& context) : m_context(context) {}

    void Paint(QPainter& painter, CDetectorChannel& channel) override;
    void OnPress(QPoint point, CDetectorChannel& channel) override;
    void Clear(CDetectorChannel& channel, CPrompt& prompt) override;

private:
    SPaneModeContext& m_context;
    CViewLayout::SArrowSquares m_arrows;  // empty until the panel is drawn
};
