/*
 * Each Show(true) pushes Qt's override cursor and each Show(false) pops one, so the calls must
 * come in pairs.
 */
#include "shell/WaitCursor.h"

#include <QApplication>

void CWaitCursor::Show(bool bShow)
{
    if (bShow) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
}
