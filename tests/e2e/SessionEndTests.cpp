// SPDX-License-Identifier: GPL-3.0-or-later
// How the programs meet the signals a session, a terminal or a shell ends
// them with, and what the user is told while the store cannot take their
// changes: an ignore they were started with stays, a signal repeated while
// the program quits does not cut off its last write, and the notice that
// changes cannot be saved comes with each such while and goes after it.
#include "HeldStoreLock.h"
#include "NotifyMonitor.h"
#include "WithServices.h"

#include <QDir>
#include <QFile>

#include <csignal>

using namespace std::chrono_literals;
using platform::test::waitUntil;

namespace {

class SessionEnd : public WithServices<TestDesktop::Tray::None> {
protected:
    // As `nohup`, or a shell starting a job in the background, starts a
    // program: SIGHUP and SIGINT ignored, the program's own process id.
    std::unique_ptr<DesktopProcess> startIgnoringHangUpAndInterrupt(const QString& program)
    {
        QProcessEnvironment extra;
        extra.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), m_desktop->busAddress());
        return m_desktop->start(QStringLiteral("sh"),
                                {QStringLiteral("-c"), QStringLiteral("trap '' HUP INT; exec \"$0\""), program}, extra);
    }

    bool trayProgramUp() const
    {
        return m_desktop->bus().interface()->isServiceRegistered(withservices::serviceName).value();
    }
    bool widgetProgramUp() const
    {
        return !m_screen
                    ->search({QStringLiteral("--onlyvisible"), QStringLiteral("--classname"),
                              QStringLiteral("^kelvane-widget$")})
                    .isEmpty();
    }

    static void signalProcess(const DesktopProcess& process, int signal)
    {
        ASSERT_EQ(::kill(static_cast<pid_t>(process.pid()), signal), 0);
    }

    // The stored timer as another program reads it now.
    std::optional<TimerStateSnapshot> stored() const
    {
        const auto json
            = platform::UserDefaults::openFile(m_desktop->storePath())->data(SharedDefaultsKeys::timerState);
        return json ? TimerStateSnapshot::fromJson(*json) : std::nullopt;
    }
};

TEST_F(SessionEnd, AHangUpOrInterruptTheProgramsWereStartedIgnoringStaysIgnoredAndTerminateEndsThemNormally)
{
    struct Case {
        const char* name;
        QString program;
        std::function<bool()> isUp;
    };
    const Case cases[] = {
        {"the tray program", QStringLiteral(KELVANE_PROGRAM), [this] { return trayProgramUp(); }},
        {"the widget program", QStringLiteral(KELVANE_WIDGET_PROGRAM), [this] { return widgetProgramUp(); }},
    };
    ASSERT_TRUE(seed(1500));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_program = startIgnoringHangUpAndInterrupt(c.program);
        ASSERT_TRUE(waitUntil(c.isUp, 15s)) << "did not come up";
        // The terminal closing, then a Ctrl-C in the shell that started it.
        signalProcess(*m_program, SIGHUP);
        signalProcess(*m_program, SIGINT);
        // Nothing is to happen: a while shows it keeps running.
        EXPECT_FALSE(m_program->waitForExit(1500ms)) << "ended by a signal it was started ignoring";
        EXPECT_TRUE(m_program->isRunning());

        signalProcess(*m_program, SIGTERM);
        EXPECT_EQ(m_program->waitForExit(15s), 0) << "a terminate did not end it normally";
        m_program.reset();
    }
}

TEST_F(SessionEnd, ATerminateRepeatedWhileTheQuitWaitsForTheStoreDoesNotLoseTheChange)
{
    ASSERT_TRUE(seed(1500));
    ASSERT_TRUE(startAndWait());
    HeldLock lock(m_desktop->storePath());
    ASSERT_TRUE(lock.isLocked());
    const QString kept = QStringLiteral("is locked by another program");
    const qsizetype keptBefore = m_desktop->programLog().count(kept);
    ASSERT_TRUE(sendLink(QStringLiteral("kelvane://timer/start")));
    ASSERT_TRUE(waitUntil([&] { return m_desktop->programLog().count(kept) > keptBefore; }, 10s))
        << "the start was not kept for the lock";

    // The quit waits out the lock for up to two seconds before it journals
    // what it holds; a second terminate lands inside that wait, and the lock
    // ends inside it too.
    signalProcess(*m_program, SIGTERM);
    platform::test::holdFor(500ms, "the repeated signal lands inside the quit's wait for the lock");
    ASSERT_TRUE(m_program->isRunning()) << "the quit did not wait for the lock";
    signalProcess(*m_program, SIGTERM);
    platform::test::holdFor(500ms, "the lock outlasts the repeated signal");
    lock.release();

    EXPECT_EQ(m_program->waitForExit(15s), 0) << "the repeated terminate cut the quit off";
    const auto saved = stored();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->mode, TimerMode::Running) << "the start was lost at exit";
}

TEST_F(SessionEnd, TheCannotSaveNoticeComesWithEachWhileTheStoreIsLockedAndGoesAfterIt)
{
    // A server that shows each notification until it is closed, as a
    // desktop's notification list keeps it.
    m_desktop->killService(QStringLiteral("dunst"));
    const QString config = m_desktop->environment().value(QStringLiteral("XDG_CONFIG_HOME"));
    ASSERT_FALSE(config.isEmpty());
    ASSERT_TRUE(QDir().mkpath(config + QStringLiteral("/dunst")));
    QFile rc(config + QStringLiteral("/dunst/dunstrc"));
    ASSERT_TRUE(rc.open(QIODevice::WriteOnly));
    rc.write("[urgency_low]\ntimeout = 0\n[urgency_normal]\ntimeout = 0\n[urgency_critical]\ntimeout = 0\n");
    rc.close();
    ASSERT_TRUE(m_desktop->startNotificationServer());

    ASSERT_TRUE(seed(1500));
    ASSERT_TRUE(startAndWait());
    NotifyMonitor notices(*m_desktop);
    ASSERT_TRUE(notices.start());

    // The store counts itself unable to take changes once they have waited
    // half a minute for another program's lock.
    const char* changes[] = {"kelvane://timer/start", "kelvane://timer/pause"};
    for (int episode = 1; episode <= 2; ++episode) {
        SCOPED_TRACE(testing::Message() << "locked while " << episode);
        HeldLock lock(m_desktop->storePath());
        ASSERT_TRUE(lock.isLocked());
        ASSERT_TRUE(sendLink(QString::fromLatin1(changes[episode - 1])));
        ASSERT_TRUE(notices.waitForNotifies(static_cast<std::size_t>(episode), 60s)) << "the user was not told";
        EXPECT_EQ(notices.seen().back().replacesId, 0u) << "a new while's notice replaced nothing";
        EXPECT_EQ(notices.closeCalls(), episode - 1);

        lock.release();
        EXPECT_TRUE(notices.waitForCloseCalls(episode, 15s)) << "the notice stayed after the changes were written";
    }
    EXPECT_EQ(notices.seen().size(), 2u);
    ASSERT_TRUE(stored());
    EXPECT_EQ(stored()->mode, TimerMode::Paused);
}

} // namespace
