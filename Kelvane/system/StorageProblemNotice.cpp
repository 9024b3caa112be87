// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelvane/system/StorageProblemNotice.h"

StorageProblemNotice::StorageProblemNotice(platform::UserDefaults& defaults,
                                           platform::DesktopNotifications& notifications, QObject* parent,
                                           std::chrono::milliseconds recheck)
    : QObject(parent)
    , m_defaults(defaults)
    , m_notifications(notifications)
{
    // While the timer runs, it also marks the problem as told: tell() posts nothing during that
    // time.
    m_recheck.setInterval(recheck);
    connect(&m_recheck, &QTimer::timeout, this, &StorageProblemNotice::recheck);
    // Queued, so a problem met inside another thread's write, or during
    // start-up, is told from this thread's event loop.
    m_defaults.setOnPersistenceProblem([this](const platform::PersistenceProblem& problem) {
        QMetaObject::invokeMethod(
            this, [this, problem] { tell(problem); }, Qt::QueuedConnection);
    });
    // A problem that exists at construction is queued the same way, so it is posted once the event
    // loop runs and after the constructor has returned.
    if (const auto problem = m_defaults.persistenceProblem())
        QMetaObject::invokeMethod(
            this, [this, present = *problem] { tell(present); }, Qt::QueuedConnection);
}

StorageProblemNotice::~StorageProblemNotice()
{
    m_defaults.setOnPersistenceProblem({});
}

platform::DesktopNotification StorageProblemNotice::notificationFor(const platform::PersistenceProblem& problem)
{
    return {
        .identifier = QString(identifier),
        .title = tr("Kelvane cannot save changes"),
        .body = tr("Changes to the timer and settings will be lost when Kelvane quits. The file %1 cannot take "
                   "them (%2).")
                    .arg(problem.path, problem.reason),
    };
}

void StorageProblemNotice::tell(const platform::PersistenceProblem& problem)
{
    // Reports that repeat while the notice is up are dropped. Only the first problem of an episode
    // is posted.
    if (m_recheck.isActive())
        return;
    m_recheck.start();
    m_notifications.post(notificationFor(problem), [] {});
}

void StorageProblemNotice::recheck()
{
    // The notice stays up as long as the store still reports a problem. Once the store is clear,
    // stopping the timer lets the next problem be told again.
    if (m_defaults.persistenceProblem())
        return;
    m_recheck.stop();
    m_notifications.withdraw(QString(identifier));
}
