#include "display/histogram/SurfaceRenderThread.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// UI thread only.
std::vector<CSurfaceRenderThread*>& LiveThreads()
{
    static std::vector<CSurfaceRenderThread*> threads;
    return threads;
}

}  // namespace

CSurfaceRenderThread::CSurfaceRenderThread(std::unique_ptr<CSurfaceRenderer> pRenderer)
    : m_pRenderer(std::move(pRenderer))
{
    LiveThreads().push_back(this);
    // The thread ends only when told to; a retired one is then no one's but its own.
    connect(this, &QThread::finished, this, &QObject::deleteLater);
    m_pRenderer->MoveToThread(this);
    start();
}

CSurfaceRenderThread::~CSurfaceRenderThread()
{
    // Deleted after it finished, or by FinishAll: nothing is left to wait for but the end of a
    // picture at the end of the program.
    Stop();
    wait();
    {
        // Pairs with the end of run(): what the thread did last happens before the renderer
        // goes, through a lock a race detector sees (QThread::wait's own is not one it can).
        const std::lock_guard lock(m_mutex);
    }
    auto& threads = LiveThreads();
    threads.erase(std::remove(threads.begin(), threads.end(), this), threads.end());
}

uint64_t CSurfaceRenderThread::Request(const SSurfaceScene& scene)
{
    uint64_t nScene = 0;
    {
        const std::lock_guard lock(m_mutex);
        m_waiting = scene;
        nScene = m_nSceneWaiting = ++m_nScenesAsked;
    }
    m_changed.notify_all();
    return nScene;
}

bool CSurfaceRenderThread::TakePicture(QImage& picture, uint64_t& nScene)
{
    const std::lock_guard lock(m_mutex);
    m_bPictureUntaken = false;
    if (m_nSceneFinished == 0 || m_nSceneFinished == nScene) {
        return false;
    }
    picture = m_finished;
    nScene = m_nSceneFinished;
    return true;
}

void CSurfaceRenderThread::WaitForPicture(uint64_t nScene)
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return m_nSceneFinished >= nScene || m_bStop; });
}

void CSurfaceRenderThread::Retire()
{
    {
        const std::lock_guard lock(m_mutex);
        m_bRetired = true;
    }
    Stop();
}

void CSurfaceRenderThread::Stop()
{
    {
        const std::lock_guard lock(m_mutex);
        m_bStop = true;
    }
    m_changed.notify_all();
}

uint64_t CSurfaceRenderThread::PicturesDrawn() const
{
    const std::lock_guard lock(m_mutex);
    return m_nPicturesDrawn;
}

int CSurfaceRenderThread::LiveCount()
{
    return static_cast<int>(LiveThreads().size());
}

void CSurfaceRenderThread::FinishAll()
{
    // Each deletes itself from the list.
    while (!LiveThreads().empty()) {
        delete LiveThreads().back();
    }
}

void CSurfaceRenderThread::run()
{
    for (;;) {
        SSurfaceScene scene;
        uint64_t nScene = 0;
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [&] { return m_bStop || m_waiting.has_value(); });
            if (m_bStop) {
                break;
            }
            scene = std::move(*m_waiting);
            m_waiting.reset();
            nScene = m_nSceneWaiting;
        }
        QImage picture = m_pRenderer->Render(scene);
        {
            const std::lock_guard lock(m_mutex);
            m_finished = std::move(picture);
            m_nSceneFinished = nScene;
            ++m_nPicturesDrawn;
            // Announced under the lock, which Retire takes: once the owner has retired the
            // thread, nothing is on its way to the owner any more. The signal only posts.
            if (!m_bPictureUntaken && !m_bRetired) {
                m_bPictureUntaken = true;
                emit pictureReady(QPrivateSignal());
            }
        }
        m_changed.notify_all();
    }
    const std::lock_guard lock(m_mutex);
    m_pRenderer->ReleaseContext();
}
