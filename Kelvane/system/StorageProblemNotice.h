// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PlatformKit/dbus/DesktopNotifications.h"
#include "PlatformKit/store/UserDefaults.h"

#include <QObject>
#include <QTimer>

#include <chrono>

// Tells the user, with a desktop notification, that the changes they make
// cannot be saved: the store's file could not be opened, is read-only, has
// refused a write (a full disk) or is held locked by another program. Once
// per episode: the notice is withdrawn when the store takes changes again,
// and a later problem is told anew. A problem that is there when the notice
// is made is told at once, one that appears later as soon as it does. Lives
// on the thread of its notification service; a problem met on another thread
// is told on that one.
class StorageProblemNotice final : public QObject {
    Q_OBJECT
public:
    static constexpr QLatin1StringView identifier{"com.morrowfen.kelvane.storageProblem"};
    // How often, while told, the store is asked whether it takes changes again.
    static constexpr std::chrono::milliseconds defaultRecheck{1000};

    StorageProblemNotice(platform::UserDefaults& defaults, platform::DesktopNotifications& notifications,
                         QObject* parent = nullptr, std::chrono::milliseconds recheck = defaultRecheck);
    // Stops the store's calls.
    ~StorageProblemNotice() override;

    // The notification for `problem`. Pure.
    static platform::DesktopNotification notificationFor(const platform::PersistenceProblem& problem);

private:
    void tell(const platform::PersistenceProblem& problem);
    void recheck();

    platform::UserDefaults& m_defaults;
    platform::DesktopNotifications& m_notifications;
    // Runs while the notice is up: the store calls only when a problem appears.
    QTimer m_recheck;
};
