#include "display/histogram/Histogram3DMode.h"

#include <QWidget>

#include "channel/ChannelSnapshots.h"
#include "common/Prompt.h"
#include "display/histogram/GraphicsDriverLoad.h"
#include "display/histogram/Histogram3D.h"
#include "display/histogram/HistogramMode.h"
#include "display/pane/ViewLayout.h"

const char* CHistogram3DMode::Refusal(const CDetectorChannel& channel) const
{
    return CHistogramMode::EnergyRefusal(channel);
}

void CHistogram3DMode::Cover(bool bCurrent, const CDetectorChannel& channel)
{
    if (m_pSurface == nullptr) {
        m_pChannelWaiting = bCurrent ? &channel : nullptr;
        if (!bCurrent || m_bFailed) {
            return;
        }
        // The surface is made once the driver is in; the pane is empty meanwhile.
        if (!CGraphicsDriverLoad::IsLoaded(m_context.pane, [this] { OnDriverLoaded(); })) {
            return;
        }
        m_pChannelWaiting = nullptr;
        if (const char* pszFailure = CHistogram3D::ProbeContext()) {
            ReportOnce(pszFailure);
            return;
        }
        m_pSurface = new CHistogram3D(&m_context.pane);
        m_pSurface->setGeometry(m_context.layout.CoverRect());
        // A click on the surface focuses the pane, which makes it the active one and keeps
        // its keys working.
        m_pSurface->setFocusProxy(&m_context.pane);
        m_pSurface->setFocusPolicy(Qt::ClickFocus);
    }
    m_pSurface->ShowChannel(&channel);
    m_pSurface->setVisible(bCurrent);
    if (bCurrent) {
        m_pSurface->Refresh();
        if (const char* pszFailure = m_pSurface->ContextFailure()) {
            ReportOnce(pszFailure);
        }
    }
}

void CHistogram3DMode::OnDriverLoaded()
{
    if (m_pChannelWaiting != nullptr) {
        Cover(true, *m_pChannelWaiting);
    }
}

// The pane's layout has been resized first.
void CHistogram3DMode::Resize(const QRect&)
{
    if (m_pSurface != nullptr) {
        m_pSurface->setGeometry(m_context.layout.CoverRect());
    }
}

void CHistogram3DMode::Clear(CDetectorChannel& channel, CPrompt&)
{
    CChannelSnapshots::ClearHistogram3D(channel);
}

void CHistogram3DMode::ReportOnce(const char* pszFailure)
{
    if (!m_bFailed) {
        m_bFailed = true;
        // The pane's refresh timer gets here too: a modal box would stop it until closed.
        m_context.services.prompt.ErrorNotice(pszFailure);
    }
}
