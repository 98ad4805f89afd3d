/*
 * A local event loop runs until a precise timer quits it.
 */
#include "session/EventLoopPause.h"

#include <QEventLoop>
#include <QTimer>

void CEventLoopPause::Pause(int nMilliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(nMilliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}
