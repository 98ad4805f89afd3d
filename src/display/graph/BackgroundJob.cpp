#include "display/graph/BackgroundJob.h"

#include <mutex>
#include <thread>
#include <utility>

struct CBackgroundJob::SLink {
    explicit SLink(CBackgroundJob* pJobOwner) : pOwner(pJobOwner) {}

    std::mutex mutex;
    CBackgroundJob* pOwner;
};

CBackgroundJob::CBackgroundJob() : m_pLink(std::make_shared<SLink>(this))
{
    connect(this, &CBackgroundJob::workEnded, this, &CBackgroundJob::OnWorkEnded,
            Qt::QueuedConnection);
}

CBackgroundJob::~CBackgroundJob()
{
    CallOff();
    // Held by a thread only for as long as it takes to post its end.
    const std::lock_guard lock(m_pLink->mutex);
    m_pLink->pOwner = nullptr;
}

void CBackgroundJob::Start(Work work, std::function<void()> done)
{
    CallOff();
    const int nJob = ++m_nJob;
    m_bBusy = true;
    m_done = std::move(done);
    m_stop = std::stop_source();
    std::thread([pLink = m_pLink, nJob, stop = m_stop.get_token(), work = std::move(work)] {
        work(stop);
        const std::lock_guard lock(pLink->mutex);
        if (pLink->pOwner != nullptr) {
            emit pLink->pOwner->workEnded(nJob, QPrivateSignal());
        }
    }).detach();
}

void CBackgroundJob::CallOff()
{
    if (m_bBusy) {
        m_stop.request_stop();
        m_bBusy = false;
        m_done = nullptr;
    }
}

void CBackgroundJob::OnWorkEnded(int nJob)
{
    if (nJob != m_nJob || !m_bBusy) {
        return;  // called off
    }
    {
        // The thread let go of the lock after its work: taking it here orders everything the
        // work wrote before what `done` reads.
        const std::lock_guard lock(m_pLink->mutex);
    }
    m_bBusy = false;
    std::function<void()> done = std::move(m_done);
    done();
}
