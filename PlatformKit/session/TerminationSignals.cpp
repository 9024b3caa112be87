// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlatformKit/session/TerminationSignals.h"

#include "PlatformKit/core/Logging.h"

#include <QLoggingCategory>
#include <QSocketNotifier>

#include <atomic>
#include <cerrno>

#include <sys/socket.h>
#include <unistd.h>

namespace platform {
namespace {

// The end the handler writes to; -1 while no object is installed.
std::atomic<int> writeEnd{-1};

// Installed for every caught signal; it only writes one byte, which the event loop turns into a
// call.
void onSignal(int)
{
    // Only async-signal-safe calls here.
    const int savedErrno = errno;
    const char byte = 1;
    // The socket does not block, so the write fails when its buffer is full; a byte already
    // waiting still brings a call.
    if (const int fd = writeEnd.load(); fd >= 0)
        static_cast<void>(::write(fd, &byte, 1));
    errno = savedErrno;
}

} // namespace

TerminationSignals::TerminationSignals(std::function<void()> onSignalCall, QObject* parent)
    : QObject(parent)
    , m_onSignal(std::move(onSignalCall))
{
    // Nonblocking, so neither the handler nor deliver can block; SOCK_CLOEXEC keeps the socket out
    // of programs this process starts.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, m_pipe) != 0) {
        qCWarning(lcSession) << "No pipe for the termination signals: they end the program at once";
        return;
    }
    m_notifier = new QSocketNotifier(m_pipe[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::deliver);
    // Set before any handler is installed, so a signal arriving right after sigaction finds the
    // socket.
    writeEnd.store(m_pipe[0]);
    struct sigaction action { };
    action.sa_handler = &onSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets calls interrupted by the signal resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < signalNumbers.size(); ++i) {
        // The earlier handling is saved for the destructor; a signal that was ignored is left
        // alone and m_caught stays false.
        if (::sigaction(signalNumbers[i], nullptr, &m_earlier[i]) != 0 || m_earlier[i].sa_handler == SIG_IGN)
            continue;
        m_caught[i] = ::sigaction(signalNumbers[i], &action, nullptr) == 0;
    }
}

TerminationSignals::~TerminationSignals()
{
    // Held: the handler stays, and so does the socket it writes to, until
    // the process is gone.
    if (m_pipe[0] < 0 || m_holdsUntilExit)
        return;
    // Only the signals this object installed its handler for get their earlier handling back.
    for (std::size_t i = 0; i < signalNumbers.size(); ++i) {
        if (m_caught[i])
            ::sigaction(signalNumbers[i], &m_earlier[i], nullptr);
    }
    // Cleared after the handlers are restored and before the close, so the handler never writes to
    // a closed descriptor.
    writeEnd.store(-1);
    ::close(m_pipe[0]);
    ::close(m_pipe[1]);
}

void TerminationSignals::deliver()
{
    char bytes[64];
    // Drains every byte, so several signals that arrive before the loop runs give one call; the
    // read fails once the socket is empty.
    while (::read(m_pipe[1], bytes, sizeof bytes) > 0) { }
    if (m_onSignal)
        m_onSignal();
}

} // namespace platform
