#pragma once

#include "display/pane/PaneMode.h"

// The two ratio modes: channel 1's reading over channel 2's, or the other way round, whichever
// channel the pane shows. Nothing of their own to clear.
class CRatioMode final : public CPaneMode {
public:
    CRatioMode(SPaneModeContext& context, bool b1Over2) : m_context(context), m_b1Over2(b1Over2) {}

    const char* Refusal(const CDetectorChannel& channel) const override;
    void Paint(QPainter& painter, CDetectorChannel& channel) override;

private:
    SPaneModeContext& m_context;
    bool m_b1Over2;
};
