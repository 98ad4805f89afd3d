/*
 * Checks the close worker against a scripted port and a recorded pause: once started with the
 * closing flag, it sets the flag, writes two commands each followed by a 500 ms pause, then closes
 * the port. A held pause shows that waiting for completion returns false before the worker starts
 * and while it is stuck, and true once it is let go.
 */
#include "link/CloseWorker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>

#include "LinkTimeline.h"
#include "ScriptedUnitPort.h"

namespace {

TEST(CloseWorker, StopsBothStreamsClosesAndSignals)
{
    CLinkTimeline timeline;
    CScriptedUnitPort port(timeline);
    CRecordingPause pause(timeline);
    port.OpenForTest("ttyUSB0");
    // Clearing drops the open from the timeline, so the expected list starts with the worker's
    // first write.
    timeline.clear();
    std::atomic<int> bClosing{0};

    CCloseWorker worker(port, pause);
    worker.Start(bClosing);
    EXPECT_EQ(bClosing.load(), 1);  // set before anything is written
    ASSERT_TRUE(worker.WaitForCompletion());
    EXPECT_EQ(timeline,
              (CLinkTimeline{"write *CS1", "pause 500", "write *CS2", "pause 500", "close"}));
    EXPECT_FALSE(port.IsOpen());
}

// A pause that holds the worker until the test lets it go.
class CHeldPause final : public CPause {
public:
    // Blocks on the shared future until the test sets the promise; the asked duration is ignored.
    void Pause(int) override { m_release.wait(); }
    std::promise<void> m_released;
    std::shared_future<void> m_release = m_released.get_future().share();
};

TEST(CloseWorker, WaitEndsAtItsLimitWhileTheWorkerIsStuck)
{
    CLinkTimeline timeline;
    CScriptedUnitPort port(timeline);
    CHeldPause pause;
    std::atomic<int> bClosing{0};

    CCloseWorker worker(port, pause);
    // A zero wait on a worker that was never started returns false at once.
    EXPECT_FALSE(worker.WaitForCompletion(std::chrono::milliseconds(0)));  // not started
    worker.Start(bClosing);
    // The worker is held in its first pause, so a 20 ms wait runs out.
    EXPECT_FALSE(worker.WaitForCompletion(std::chrono::milliseconds(20)));
    pause.m_released.set_value();
    EXPECT_TRUE(worker.WaitForCompletion());
}

}  // namespace
