#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <stop_token>

// Runs a piece of work on a thread of its own and hands its end back to the thread that owns
// this object, through its event loop. Only the latest job's end is delivered: a job started
// while another one runs calls that one off, and so does the destructor. Nobody waits for a
// job called off; its thread finishes alone and its end is dropped. So the work must own
// everything it uses (shared pointers, copies): the object that started it may be gone before
// it ends. It should look at its stop token now and then, and stop soon once it is asked to.
class CBackgroundJob final : public QObject {
    Q_OBJECT

public:
    using Work = std::function<void(std::stop_token)>;

    CBackgroundJob();
    ~CBackgroundJob() override;

    // `work` runs on the job's thread; `done` on the owner's thread afterwards.
    void Start(Work work, std::function<void()> done);
    // The running job, if any, is told to stop and its end will not be delivered.
    void CallOff();
    bool IsBusy() const { return m_bBusy; }

signals:
    // From the job's thread, queued to the owner's. Only the job's number crosses, inside the
    // event Qt makes of it: the work's results stay where the work and `done` share them.
    void workEnded(int nJob, QPrivateSignal);

private:
    // What a job's thread and the owner share: whether the owner still exists. The lock is held
    // while a thread tells the owner its job ended, and taken by the owner before it reads the
    // job's results, which orders them after everything the work wrote.
    struct SLink;

    void OnWorkEnded(int nJob);

    std::shared_ptr<SLink> m_pLink;
    std::stop_source m_stop;
    std::function<void()> m_done;
    int m_nJob = 0;
    bool m_bBusy = false;
};
