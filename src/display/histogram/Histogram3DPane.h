#pragma once

class CDetectorChannel;
class CHistogram3D;
class CPrompt;
class QRect;
class QWidget;

// The 3D histogram of one pane: made the first time the pane shows the mode (so a window that
// never shows it needs no OpenGL), then kept, shown over the whole pane in the mode and hidden
// in the others. When this display cannot give it a context, the pane tells the user once and
// stays empty in the mode; the other modes go on as before.
class CHistogram3DPane {
public:
    CHistogram3DPane(CPrompt& prompt, QWidget& pane) : m_prompt(prompt), m_pane(pane) {}

    void Show(bool bShow, const CDetectorChannel& channel);
    void Resize(const QRect& rect);

private:
    void ReportOnce(const char* pszFailure);

    CPrompt& m_prompt;
    QWidget& m_pane;
    // A child of the pane; null until the mode was first shown, and for good on a display
    // without OpenGL.
    CHistogram3D* m_pSurface = nullptr;
    bool m_bFailed = false;
};
