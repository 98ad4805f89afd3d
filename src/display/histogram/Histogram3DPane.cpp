#include "display/histogram/Histogram3DPane.h"

#include <QWidget>

#include "common/Prompt.h"
#include "display/histogram/Histogram3D.h"

void CHistogram3DPane::Show(bool bShow, const CDetectorChannel& channel)
{
    if (m_pSurface == nullptr) {
        if (!bShow || m_bFailed) {
            return;
        }
        if (const char* pszFailure = CHistogram3D::ProbeContext()) {
            ReportOnce(pszFailure);
            return;
        }
        m_pSurface = new CHistogram3D(&m_pane);
        m_pSurface->setGeometry(m_pane.rect());
        // A click on the surface focuses the pane, which makes it the active one and keeps
        // its keys working.
        m_pSurface->setFocusProxy(&m_pane);
        m_pSurface->setFocusPolicy(Qt::ClickFocus);
    }
    m_pSurface->ShowChannel(&channel);
    m_pSurface->setVisible(bShow);
    if (bShow) {
        m_pSurface->update();
        if (const char* pszFailure = m_pSurface->ContextFailure()) {
            ReportOnce(pszFailure);
        }
    }
}

void CHistogram3DPane::Resize(const QRect& rect)
{
    if (m_pSurface != nullptr) {
        m_pSurface->setGeometry(rect);
    }
}

void CHistogram3DPane::ReportOnce(const char* pszFailure)
{
    if (!m_bFailed) {
        m_bFailed = true;
        // The pane's refresh timer gets here too: a modal box would stop it until closed.
        m_prompt.Notice(pszFailure);
    }
}
