// A job on a thread of its own, its end handed back to the owner's event loop: a job started
// while another runs calls that one off, and so does the owner's end, without waiting for it;
// the end of a job called off is never delivered.
#include <QtTest>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stop_token>

#include "display/graph/BackgroundJob.h"

namespace {

// Work that waits to be let go, or to be asked to stop. The deadline only keeps an owner that
// waits for the work from hanging for ever: such an owner then sees the work end first.
class CHeldWork {
public:
    ~CHeldWork() { LetGo(); }

    CBackgroundJob::Work Work()
    {
        // Set when the job's thread lets go of the work, which happens after it has told the
        // owner (or not) that the work ended.
        auto pLetGoOf = std::shared_ptr<void>(nullptr, [this](void*) { m_bLetGoOf = true; });
        return [this, pLetGoOf](std::stop_token stop) {
            std::unique_lock lock(m_mutex);
            m_wake.wait_for(lock, kDeadline, [this] { return m_bLetGo; });
            m_bAskedToStop = stop.stop_requested();
            m_bEnded = true;
        };
    }
    void LetGo()
    {
        const std::lock_guard lock(m_mutex);
        m_bLetGo = true;
        m_wake.notify_all();
    }
    bool HasEnded()
    {
        const std::lock_guard lock(m_mutex);
        return m_bEnded;
    }
    bool WasAskedToStop()
    {
        const std::lock_guard lock(m_mutex);
        return m_bAskedToStop;
    }

    std::atomic<bool> m_bLetGoOf{false};

private:
    static constexpr std::chrono::seconds kDeadline{5};

    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_bLetGo = false;
    bool m_bEnded = false;
    bool m_bAskedToStop = false;
};

}  // namespace

class BackgroundJobTest : public QObject {
    Q_OBJECT

private slots:
    void aJobEndsOnTheOwnersThread()
    {
        CBackgroundJob job;
        std::atomic<bool> bWorked{false};
        bool bDone = false;
        job.Start([&](std::stop_token) { bWorked = true; },
                  [&] {
                      QCOMPARE(QThread::currentThread(), qApp->thread());
                      bDone = true;
                  });
        QVERIFY(job.IsBusy());
        QTRY_VERIFY(bDone);
        QVERIFY(bWorked);
        QVERIFY(!job.IsBusy());
    }

    void aNewJobCallsOffTheRunningOneWithoutWaitingForIt()
    {
        CBackgroundJob job;
        CHeldWork held;
        bool bHeldDone = false;
        bool bNextDone = false;
        job.Start(held.Work(), [&] { bHeldDone = true; });
        job.Start([](std::stop_token) {}, [&] { bNextDone = true; });
        QVERIFY(!held.HasEnded());
        QTRY_VERIFY(bNextDone);

        held.LetGo();
        QTRY_VERIFY(held.m_bLetGoOf);
        QVERIFY(held.WasAskedToStop());
        QCoreApplication::processEvents();
        QVERIFY(!bHeldDone);
    }

    void anOwnerThatGoesDoesNotWaitForItsJob()
    {
        auto pJob = std::make_unique<CBackgroundJob>();
        CHeldWork held;
        bool bDone = false;
        pJob->Start(held.Work(), [&] { bDone = true; });
        pJob.reset();
        QVERIFY(!held.HasEnded());

        held.LetGo();
        QTRY_VERIFY(held.m_bLetGoOf);
        QVERIFY(held.WasAskedToStop());
        QCoreApplication::processEvents();
        QVERIFY(!bDone);
    }

    void aJobCalledOffIsNotDelivered()
    {
        CBackgroundJob job;
        CHeldWork held;
        bool bDone = false;
        job.Start(held.Work(), [&] { bDone = true; });
        job.CallOff();
        QVERIFY(!job.IsBusy());
        held.LetGo();
        QTRY_VERIFY(held.m_bLetGoOf);
        QCoreApplication::processEvents();
        QVERIFY(!bDone);
    }
};

QTEST_MAIN(BackgroundJobTest)
#include "BackgroundJobTest.moc"
