/*
 * Three ways to get a printer all end in PrintTo: a print dialog, the default printer, or a
 * preview dialog that calls PrintTo again each time it asks for pages. PrintTo makes the pane
 * render itself through a scaled painter.
 */
#include "display/pane/ViewPrinter.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <algorithm>

#include "display/pane/ZentrixView.h"

bool CViewPrinter::Print(CZentrixView& pane)
{
    QPrinter printer;
    QPrintDialog dialog(&printer, &pane);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    PrintTo(pane, printer);
    return true;
}

void CViewPrinter::PrintDirect(CZentrixView& pane)
{
    QPrinter printer;
    PrintTo(pane, printer);
}

void CViewPrinter::PrintPreview(CZentrixView& pane)
{
    QPrinter printer;
    QPrintPreviewDialog dialog(&printer, &pane);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &pane,
                     [&pane](QPrinter* pPrinter) { PrintTo(pane, *pPrinter); });
    dialog.exec();
}

void CViewPrinter::PrintTo(CZentrixView& pane, QPaintDevice& page)
{
    // A pane without width or height would divide by zero in the scale, so nothing is drawn.
    if (pane.width() <= 0 || pane.height() <= 0) {
        return;
    }
    const double dScale =
        std::min(double(page.width()) / pane.width(), double(page.height()) / pane.height());
    QPainter painter(&page);
    // Only the width is offset. A 300x400 pane on a 2000x2000 page scales by min(6.67, 5) = 5,
    // draws 1500 wide and starts 250 in.
    painter.translate((page.width() - pane.width() * dScale) / 2, 0);
    painter.scale(dScale, dScale);
    pane.Render(painter);
}
