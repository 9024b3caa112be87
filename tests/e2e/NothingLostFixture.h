// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program with its services on a test desktop, and what the store's file
// and the widget's queue hold, for the tests that nothing the user asked for
// is lost to a fault of the store.

#include "HeldStoreLock.h"
#include "WithServices.h"

#include "TimerCoreKit/commands/TimerCommandQueue.h"

#include <QDBusMessage>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <chrono>
#include <iostream>

using namespace std::chrono_literals;

inline QString commandJson(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

inline QString startCustomDuration(int seconds)
{
    return commandJson(
        {{QStringLiteral("type"), QStringLiteral("startCustomDuration")}, {QStringLiteral("seconds"), seconds}});
}

class NothingLost : public WithServices<TestDesktop::Tray::None> {
protected:
    // Queues `commands` as the widget does (several in one burst) and waits
    // until they are queued and announced.
    bool enqueue(const QStringList& commands)
    {
        const auto producer
            = m_desktop->start(QStringLiteral(E2E_ENQUEUE_PROGRAM), QStringList{m_desktop->storePath()} + commands);
        return producer->waitForExit(10s) == 0;
    }

    // The store's file as another program reads it now, from a fresh look.
    std::unique_ptr<platform::UserDefaults> file() const
    {
        return platform::UserDefaults::openFile(m_desktop->storePath());
    }
    QList<TimerCommand> queued() const { return TimerCommandQueue(*file(), m_notifier).pendingCommands(); }
    std::optional<TimerStateSnapshot> stored() const
    {
        const auto json = file()->data(SharedDefaultsKeys::timerState);
        return json ? TimerStateSnapshot::fromJson(*json) : std::nullopt;
    }

    // How long the program takes to answer a call on the bus: its event loop
    // is free again.
    std::chrono::milliseconds answerTime()
    {
        QElapsedTimer timer;
        timer.start();
        const auto reply = m_desktop->bus().call(
            QDBusMessage::createMethodCall(withservices::serviceName, QStringLiteral("/com/morrowfen/Kelvane"),
                                           QStringLiteral("org.freedesktop.DBus.Introspectable"),
                                           QStringLiteral("Introspect")),
            QDBus::Block, 20000);
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        return std::chrono::milliseconds(timer.elapsed());
    }

    // The journals beside the store: changes left for the next start.
    QStringList journals() const
    {
        const QFileInfo store(m_desktop->storePath());
        return store.dir().entryList({store.fileName() + QStringLiteral(".pending-*")}, QDir::Files);
    }

    // Starts the timer by its link while another program holds the lock, and
    // waits until the program has kept the change for the lock.
    bool startKeptForTheLock()
    {
        const QString kept = QStringLiteral("is locked by another program");
        const qsizetype keptBefore = programSaid(kept);
        return sendLink(QStringLiteral("kelvane://timer/start"))
            && platform::test::waitUntil([&] { return programSaid(kept) > keptBefore; }, 10s);
    }

    // A third program holds the store's lock for `held` while the user
    // clicks a link and a widget: the program answers all along, the
    // widget's click is kept, and both reach the file once the lock is gone.
    void clickThroughALockHeldFor(std::chrono::seconds held)
    {
        ASSERT_TRUE(seed(1500));
        ASSERT_TRUE(startAndWait());
        std::unique_ptr<DesktopProcess> widget;
        {
            HeldLock lock(m_desktop->storePath());
            ASSERT_TRUE(lock.isLocked());
            QElapsedTimer lockHeld;
            lockHeld.start();
            // A link: the program answers at once, the start kept.
            ASSERT_TRUE(startKeptForTheLock());
            EXPECT_LT(answerTime(), 1000ms) << "the program was held up by the lock";
            // A click on a running widget: its program is held up only a moment.
            widget = m_desktop->start(QStringLiteral(E2E_ENQUEUE_PROGRAM),
                                      {QStringLiteral("--stay"), m_desktop->storePath(), startCustomDuration(601)});
            ASSERT_TRUE(widget->readLine(10s));
            const auto clickHeld = widget->readLine(10s);
            ASSERT_TRUE(clickHeld);
            // A fault path's bound; the wait itself is a tenth of a second.
            EXPECT_LT(clickHeld->toInt(), 1000) << "the widget's click waited for the lock";
            std::cout << "widget held up by the click for " << clickHeld->toStdString() << " ms\n";
            // The program is asked again every few seconds while the lock holds.
            std::chrono::milliseconds slowest{0};
            for (auto left = held - std::chrono::milliseconds(lockHeld.elapsed()); left > 0ms;
                 left = held - std::chrono::milliseconds(lockHeld.elapsed())) {
                platform::test::holdFor(std::min<std::chrono::milliseconds>(left, 5s),
                                        "the lock held by the third program for its whole span");
                EXPECT_TRUE(widget->isRunning()) << "the click was not kept while the lock held";
                const auto answer = answerTime();
                EXPECT_LT(answer, 1000ms) << "the program was held up by the lock";
                slowest = std::max(slowest, answer);
            }
            std::cout << "program's slowest answer during a " << held.count() << " s lock: " << slowest.count()
                      << " ms\n";
            EXPECT_EQ(stored()->mode, TimerMode::Paused);
        }
        // Once the lock is gone the click reaches the queue, the program hears
        // of it and performs it after the start.
        EXPECT_EQ(widget->waitForExit(10s), 0);
        EXPECT_TRUE(platform::test::waitUntil(
            [&] {
                const auto now = stored();
                return now && now->duration == 601 && now->mode == TimerMode::Running && queued().isEmpty();
            },
            10s))
            << "the click made during the lock was not performed";
        EXPECT_TRUE(journals().isEmpty());
    }

    // How often the program has said `text` in its log so far.
    qsizetype programSaid(const QString& text) const { return m_desktop->programLog().count(text); }

    class SilentNotifier final : public platform::CrossProcessNotifier {
    public:
        void post(const QString&) override { }
        platform::ObservationToken observe(const QString&, std::function<void()>) override { return {}; }
    };
    mutable SilentNotifier m_notifier;
};
