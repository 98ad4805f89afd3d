/*
 * Saves the pane's picture as a PNG after the pane first signals that it has drawn, then ends the
 * event loop with status 0 or 1.
 */
#include "shell/PlotPicture.h"

#include <QCoreApplication>
#include <QImage>

#include <cstdio>

#include "display/pane/ZentrixView.h"

CPlotPicture::CPlotPicture(CZentrixView& pane, const QString& strImagePath)
    : m_pane(pane), m_strImagePath(strImagePath)
{
    // The connection is single-shot, so a later redraw neither saves again nor exits a second
    // time.
    connect(&m_pane, &CZentrixView::graphPictureDrawn, this, &CPlotPicture::Save,
            Qt::SingleShotConnection);
}

void CPlotPicture::Save()
{
    int nStatus = 0;
    if (!m_pane.Picture().save(m_strImagePath, "PNG")) {
        std::fprintf(stderr, "Cannot write %s\n", qPrintable(m_strImagePath));
        nStatus = 1;
    }
    const std::string& strUnread = m_pane.GraphMode().UnreadFileText();
    if (!strUnread.empty()) {
        std::fprintf(stderr, "%s\n", strUnread.c_str());
        nStatus = 1;
    }
    QCoreApplication::exit(nStatus);
}
