#include "display/pane/ViewPrinter.h"

#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QWidget>

bool CViewPrinter::Print(QWidget& pane)
{
    QPrinter printer;
    QPrintDialog dialog(&printer, &pane);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    PrintTo(pane, printer);
    return true;
}

void CViewPrinter::PrintDirect(QWidget& pane)
{
    QPrinter printer;
    PrintTo(pane, printer);
}

void CViewPrinter::PrintPreview(QWidget& pane)
{
    QPrinter printer;
    QPrintPreviewDialog dialog(&printer, &pane);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &pane,
                     [&pane](QPrinter* pPrinter) { PrintTo(pane, *pPrinter); });
    dialog.exec();
}

void CViewPrinter::PrintTo(QWidget& pane, QPrinter& printer)
{
    // The printer works at the screen's resolution, so the picture keeps its size on paper.
    const QPixmap picture = pane.grab();
    QPainter painter(&printer);
    painter.drawPixmap(0, 0, picture);
}
