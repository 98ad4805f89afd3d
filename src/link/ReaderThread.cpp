#include "link/ReaderThread.h"

#include <chrono>

#include "link/StreamDecoder.h"

namespace {

constexpr std::chrono::milliseconds kPassInterval{1};

// The reader belongs to the connection that was open when it started: once that one is
// closed it ends, even if the port has been opened again meanwhile.
bool ShouldRun(const CReaderContext& context, uint64_t nConnection)
{
    return context.m_bClosing.load() == 0 && nConnection != 0 &&
           context.m_port.Connection() == nConnection;
}

}  // namespace

int ReaderThreadProc(const CReaderContext& context)
{
    CStreamDecoder decoder(context.m_channel1, context.m_channel2, context.m_eventSink);
    const uint64_t nConnection = context.m_port.Connection();
    while (ShouldRun(context, nConnection)) {
        const int nRead = decoder.RunPass(context.m_port, context.m_bSynchronous.load() != 0);
        // A port that delivers nothing may be dead: an unplugged adapter or a hung-up line
        // never sends again, and polling it for ever would leave the window "Connected".
        // Closing it here ends this loop; the window hears of it once, unless it closed
        // the port itself at the same moment.
        if (nRead <= 0 && context.m_port.HasHungUp()) {
            if (context.m_port.CloseConnection(nConnection)) {
                context.m_eventSink.Post(EDeviceEvent::LinkLost);
            }
            break;
        }
        std::this_thread::sleep_for(kPassInterval);
    }
    return 0;
}

void CReaderThread::Start(const CReaderContext& context)
{
    Join();
    m_thread = std::thread([context] { ReaderThreadProc(context); });
}

void CReaderThread::Join()
{
    if (m_thread.joinable()) {
        m_thread.join();
    }
}
