// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlatformKit/store/SqliteBackend_p.h"

namespace platform::detail {

void SqliteBackend::waitForLockLocked()
{
    if (!m_lockedSince) {
        m_lockedSince = Clock::now();
        qCWarning(lcStore).noquote() << "Shared store" << m_connection.path()
                                     << "is locked by another program - keeping changes in memory until it is free";
    }
    if (!m_retryTimer)
        return; // closing: the last flush has had its try
    // A change made on another thread starts the timer on its own thread.
    QMetaObject::invokeMethod(m_retryTimer.get(), [timer = m_retryTimer.get()] {
        if (!timer->isActive())
            timer->start();
    });
}

void SqliteBackend::retryOnce()
{
    bool isNew = false;
    bool done = false;
    {
        const Lock lock(m_mutex);
        done = retryLocked(isNew);
    }
    if (done)
        m_retryTimer->stop();
    announce(isNew);
}

bool SqliteBackend::retryLocked(bool& isNew)
{
    isNew = followFileLocked();
    if (!m_lockedSince)
        return true;
    // One look at the lock, so the thread running the tries never waits.
    m_connection.startDeadline(std::chrono::milliseconds::zero());
    if (!m_pending.isEmpty() || !m_journals.isEmpty()) {
        isNew = flushOrKeepLocked("write") || isNew;
    } else if (m_entries.beginOnce() == SQLITE_DONE) {
        // Only a refused transaction waited: the lock is free again.
        m_entries.rollback();
        writtenAgainLocked();
    }
    if (!m_lockedSince)
        return true;
    const auto waited = Clock::now() - *m_lockedSince;
    if (!m_problem && waited >= m_options.lockProblemAfter) {
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(waited).count();
        m_problem = QStringLiteral("another program has kept it locked for %1 s").arg(seconds);
        qCWarning(lcStore).noquote() << "Shared store" << m_connection.path() << "cannot take changes:" << *m_problem;
        isNew = true;
    }
    return false;
}

} // namespace platform::detail
