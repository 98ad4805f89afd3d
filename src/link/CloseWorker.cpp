#include "link/CloseWorker.h"

#include <functional>
#include <utility>

#include "link/StreamBracket.h"

namespace {
// Time for the unit to stop one channel's stream.
constexpr int kStopStreamPauseMs = 500;
}  // namespace

CCloseWorker::~CCloseWorker()
{
    if (!m_thread.joinable()) {
        return;
    }
    // A worker stuck on a dead port must not keep the program from ending.
    if (m_done.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        m_thread.join();
    } else {
        m_thread.detach();
    }
}

void CCloseWorker::Start(std::atomic<int>& bClosing)
{
    bClosing = 1;
    std::promise<void> done;
    m_done = done.get_future();
    // The thread takes nothing from this object, which may be gone before a stuck worker ends.
    m_thread =
        std::thread(&CCloseWorker::Run, std::ref(m_port), std::ref(m_pause), std::move(done));
}

bool CCloseWorker::WaitForCompletion(std::chrono::milliseconds timeout)
{
    return m_done.valid() && m_done.wait_for(timeout) == std::future_status::ready;
}

void CCloseWorker::Run(CUnitPort& port, CPause& pause, std::promise<void> done)
{
    CStreamBracket::Stop(port, pause, {1, 2}, {.nAfterEachStopMs = kStopStreamPauseMs});
    port.Close();
    done.set_value();
}
