#pragma once

#include "display/histogram/HistogramPlot.h"
#include "display/pane/PaneMode.h"

// "Histogram": the channel's pulse-energy counters as bars, the bar under the pointer named.
class CHistogramMode final : public CPaneMode {
public:
    // Histograms count pulse energies: both histogram modes refuse a channel that measures
    // power.
    static const char* EnergyRefusal(const CDetectorChannel& channel);

    explicit CHistogramMode(SPaneModeContext& context) : m_context(context) {}

    const char* Refusal(const CDetectorChannel& channel) const override
    {
        return EnergyRefusal(channel);
    }
    void Resize(const QRect& paneRect) override;
    void Paint(QPainter& painter, CDetectorChannel& channel) override;
    void OnMove(QPoint point) override;
    void Clear(CDetectorChannel& channel, CPrompt& prompt) override;

private:
    SPaneModeContext& m_context;
    CHistogramPlot m_plot;
};
