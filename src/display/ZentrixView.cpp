/*
 * A pane view that holds a display mode number and a channel, which is channel 1 by default. Both
 * are copied when the pane grid splits and stored in the layout archive. Painting shows the
 * channel number and mode name centred on white.
 */
#include "display/ZentrixView.h"

#include <QMetaEnum>
#include <QPainter>

#include "archive/Archive.h"
#include "channel/DetectorChannel.h"

CZentrixView::CZentrixView(QWidget* pParent) : QWidget(pParent), m_pChannel(&theChannel1) {}

QWidget* CZentrixView::CreatePane(QWidget* pSource)
{
    auto* pView = new CZentrixView;
    // A source that is not a CZentrixView, or no source, leaves the new view with the defaults.
    if (const auto* pFrom = qobject_cast<const CZentrixView*>(pSource)) {
        pView->m_nMode = pFrom->m_nMode;
        pView->m_pChannel = pFrom->m_pChannel;
    }
    return pView;
}

void CZentrixView::OnChannel1()
{
    m_pChannel = &theChannel1;
    update();
}

void CZentrixView::OnChannel2()
{
    m_pChannel = &theChannel2;
    update();
}

void CZentrixView::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteInt32(m_nMode);
        // The channel is stored by its number, not by the pointer.
        ar.WriteInt32(m_pChannel->m_nChannel);
        return;
    }
    m_nMode = ar.ReadInt32();
    update();  // nothing else repaints this view after a change of mode
    const int32_t nChannel = ar.ReadInt32();
    // The channel is only switched when it differs, which calls OnChannel1 or OnChannel2 and so
    // repaints. Any other number leaves the channel unchanged.
    if (nChannel == 1 && m_pChannel != &theChannel1) {
        OnChannel1();
    } else if (nChannel == 2 && m_pChannel != &theChannel2) {
        OnChannel2();
    }
}

void CZentrixView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // A mode number no view knows (from a damaged layout file) draws nothing.
    const char* pModeName = QMetaEnum::fromType<EDisplayMode>().valueToKey(m_nMode);
    if (pModeName != nullptr) {
        painter.drawText(
            rect(), Qt::AlignCenter,
            QString("Channel %1 \u2014 %2").arg(m_pChannel->m_nChannel).arg(pModeName));
    }
}
