/*
 * Routes SIGTERM and SIGINT into the Qt event loop. The handler writes one byte into a Unix socket
 * pair, and a socket notifier on the other end wakes the UI thread, which reads the byte and emits
 * received. The pair sits in a namespace-scope array because the static handler has no object to
 * reach. The destructor restores default handling before it closes both ends.
 */
#include "session/TerminationSignal.h"

#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>

namespace {

int theSocketPair[2] = {-1, -1};  // the handler writes to [0], the event loop reads [1]

}  // namespace

CTerminationSignal::CTerminationSignal(QObject* pParent) : QObject(pParent)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, theSocketPair) != 0) {
        throw std::runtime_error("The stop signals cannot be watched: no socket pair.");
    }
    m_pNotifier = new QSocketNotifier(theSocketPair[1], QSocketNotifier::Read, this);
    connect(m_pNotifier, &QSocketNotifier::activated, this, &CTerminationSignal::OnReadable);

    struct sigaction action {};
    action.sa_handler = &CTerminationSignal::OnSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART makes system calls the signal interrupts resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

CTerminationSignal::~CTerminationSignal()
{
    // Default handling comes back first, so a late signal does not write to descriptors that are
    // about to be closed.
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    delete m_pNotifier;
    ::close(theSocketPair[0]);
    ::close(theSocketPair[1]);
    theSocketPair[0] = theSocketPair[1] = -1;
}

void CTerminationSignal::OnSignal(int /*nSignal*/)
{
    const char byte = 1;
    // Only async-signal-safe calls here; a full pair already has a stop waiting.
    [[maybe_unused]] const ssize_t nWritten = ::write(theSocketPair[0], &byte, 1);
}

void CTerminationSignal::OnReadable()
{
    char byte = 0;
    // One byte is read per activation; bytes left by further signals keep the socket readable, so
    // the notifier fires again for each.
    [[maybe_unused]] const ssize_t nRead = ::read(theSocketPair[1], &byte, 1);
    emit received();
}
