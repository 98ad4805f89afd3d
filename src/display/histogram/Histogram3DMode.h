#pragma once

#include "display/pane/PaneMode.h"

class CHistogram3D;

// "Histogram 3D": the channel's history of pulse energies as a surface, drawn by a widget of
// its own over the pane, inside its focus frame. The widget is made the first time the pane
// shows the mode (so a window that never shows it needs no OpenGL), once the OpenGL driver is
// loaded, which the first one waits for off the UI thread; then kept, shown in the mode and
// hidden in the others; the pane itself paints nothing in the mode but that frame. When this
// display cannot give it a context, the pane tells the user once and stays empty in the mode;
// the other modes go on as before.
class CHistogram3DMode final : public CPaneMode {
public:
    explicit CHistogram3DMode(SPaneModeContext& context) : m_context(context) {}

    const char* Refusal(const CDetectorChannel& channel) const override;
    void Cover(bool bCurrent, const CDetectorChannel& channel) override;
    void Resize(const QRect& paneRect) override;
    void Paint(QPainter&, CDetectorChannel&) override {}
    void Clear(CDetectorChannel& channel, CPrompt& prompt) override;

private:
    void ReportOnce(const char* pszFailure);
    void OnDriverLoaded();

    SPaneModeContext& m_context;
    // A child of the pane; null until the mode was first shown, and for good on a display
    // without OpenGL.
    CHistogram3D* m_pSurface = nullptr;
    bool m_bFailed = false;
    // The channel to show once the driver is loaded, while the mode is shown and waits for it.
    const CDetectorChannel* m_pChannelWaiting = nullptr;
};
