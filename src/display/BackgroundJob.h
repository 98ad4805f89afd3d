#pragma once

#include <QObject>

#include <functional>
#include <thread>

// Runs a piece of work on a thread of its own and hands its end back to the thread that owns
// this object, through its event loop. A job started while another one runs waits for that one,
// whose end is then dropped: only the latest job's end is delivered. The destructor waits for a
// running job, so the work may use what outlives this object.
class CBackgroundJob final : public QObject {
    Q_OBJECT

public:
    CBackgroundJob();
    ~CBackgroundJob() override;

    // `work` runs on the job's thread; `done` on the owner's thread afterwards.
    void Start(std::function<void()> work, std::function<void()> done);
    bool IsBusy() const { return m_bBusy; }

signals:
    // From the job's thread, queued to the owner's. Only the job's number crosses, inside the
    // event Qt makes of it: the work's results are handed over by joining the thread.
    void workEnded(int nJob, QPrivateSignal);

private:
    void OnWorkEnded(int nJob);
    // Waits for the thread of the job that just ended and delivers its end.
    void Finish();
    void Join();

    std::thread m_thread;
    std::function<void()> m_done;
    int m_nJob = 0;
    bool m_bBusy = false;
};
