#pragma once

#include "display/pane/PaneMode.h"

// "Graphic": the pane's time graph (CTimeGraphMode), live or of a loaded file. The graph itself
// belongs to the pane, since loading a file, the pause and printing reach it in any mode; this
// is how the mode shows it and hands it the mouse.
class CGraphicMode final : public CPaneMode {
public:
    explicit CGraphicMode(SPaneModeContext& context) : m_context(context) {}

    // Back to the live series with automatic ranges.
    void OnChosen() override;
    // A loaded file's picture changes only when the user acts on it.
    int RefreshMs() const override;
    void Resize(const QRect& paneRect) override;
    void Paint(QPainter& painter, CDetectorChannel& channel) override;
    void OnPress(QPoint point, CDetectorChannel& channel) override;
    void OnRelease() override;
    void OnMove(QPoint point) override;
    bool OnDoubleClick(QPoint point, CDetectorChannel& channel) override;
    void OnWheel(int nDelta, bool bShiftOnly) override;
    void Clear(CDetectorChannel& channel, CPrompt& prompt) override;

private:
    SPaneModeContext& m_context;
};
