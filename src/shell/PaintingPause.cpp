/*
 * Waits the given milliseconds in a nested event loop that a single-shot timer quits, holding back
 * user input and showing the wait cursor meanwhile.
 */
#include "shell/PaintingPause.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

void CPaintingPause::Pause(int nMilliseconds)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QEventLoop loop;
    QTimer::singleShot(nMilliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    QApplication::restoreOverrideCursor();
}
