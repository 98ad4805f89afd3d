#include "display/histogram/GraphicsDriverLoad.h"

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QPointer>
#include <QThread>

#include <utility>
#include <vector>

#include "display/histogram/SurfaceRenderer.h"

namespace {

enum class EState { NotStarted, Loading, Loaded };

struct SWaiting {
    QPointer<QObject> pReceiver;
    std::function<void()> loaded;
};

struct SDriverLoad {
    EState state = EState::NotStarted;
    std::vector<SWaiting> waiting;
};

SDriverLoad& DriverLoad()
{
    static SDriverLoad load;
    return load;
}

void OnLoaded()
{
    SDriverLoad& load = DriverLoad();
    load.state = EState::Loaded;
    std::vector<SWaiting> waiting = std::exchange(load.waiting, {});
    for (SWaiting& asker : waiting) {
        if (asker.pReceiver != nullptr) {
            asker.loaded();
        }
    }
}

void StartLoading()
{
    // Made and dropped on its thread; what stays is the driver in the process. A context that
    // cannot be made is no matter here: the surface's own probe tells the user.
    QThread* pThread = QThread::create([] {
        QOpenGLContext context;
        context.setFormat(CSurfaceRenderer::SurfaceFormat());
        context.create();
    });
    QObject::connect(pThread, &QThread::finished, QCoreApplication::instance(), [pThread] {
        pThread->deleteLater();
        OnLoaded();
    });
    // A program that ends meanwhile waits for it: the driver must not be torn down mid-load.
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, pThread,
                     [pThread] { pThread->wait(); });
    pThread->start();
}

}  // namespace

bool CGraphicsDriverLoad::IsLoaded(QObject& receiver, std::function<void()> loaded)
{
    SDriverLoad& load = DriverLoad();
    if (load.state == EState::Loaded) {
        return true;
    }
    load.waiting.push_back({&receiver, std::move(loaded)});
    if (load.state == EState::NotStarted) {
        load.state = EState::Loading;
        StartLoading();
    }
    return false;
}
