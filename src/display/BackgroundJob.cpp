/*
 * Start joins any earlier thread, numbers the new job and runs the work on a fresh std::thread.
 * The thread's end comes back through a queued signal, and OnWorkEnded delivers `done` only for
 * the newest job while the object is still busy. Finish joins before calling `done`, so the work's
 * writes are complete when it runs.
 */
#include "display/BackgroundJob.h"

#include <utility>

CBackgroundJob::CBackgroundJob()
{
    connect(this, &CBackgroundJob::workEnded, this, &CBackgroundJob::OnWorkEnded,
            Qt::QueuedConnection);
}

CBackgroundJob::~CBackgroundJob()
{
    Join();
}

void CBackgroundJob::Join()
{
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

void CBackgroundJob::Start(std::function<void()> work, std::function<void()> done)
{
    Join();
    const int nJob = ++m_nJob;
    m_bBusy = true;
    m_done = std::move(done);
    m_thread = std::thread([this, nJob, work = std::move(work)] {
        work();
        emit workEnded(nJob, QPrivateSignal());
    });
}

void CBackgroundJob::OnWorkEnded(int nJob)
{
    if (nJob == m_nJob && m_bBusy) {
        Finish();
    }
}

void CBackgroundJob::Finish()
{
    Join();
    m_bBusy = false;
    // Moved out before the call, so `done` may call Start, which replaces m_done, without
    // destroying the function that is running.
    std::function<void()> done = std::move(m_done);
    done();
}
