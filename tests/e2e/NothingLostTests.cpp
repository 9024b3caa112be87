// SPDX-License-Identifier: GPL-3.0-or-later
// What the user asked for is not lost to a fault of the store between the
// two programs: the program killed while it drains the widget's commands,
// ended by the session, another program holding the store locked, the store's
// file removed or replaced while the program runs, or the lock held past the
// program's quit.
#include "NothingLostFixture.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <iostream>
#include <thread>

using namespace std::chrono_literals;
using platform::test::waitUntil;

namespace {

// The widget reload requests on the test desktop's bus, and what the store's
// file held for the timer's mode when each arrived.
class ReloadListener final : public QObject {
    Q_OBJECT
public:
    ReloadListener(QDBusConnection bus, std::function<TimerMode()> storedMode)
        : m_bus(std::move(bus))
        , m_storedMode(std::move(storedMode))
    {
        m_connected = m_bus.connect(QString(), QStringLiteral("/com/morrowfen/kelvane"),
                                    QStringLiteral("com.morrowfen.kelvane.Notifications"), QStringLiteral("Posted"),
                                    QStringList{QString(TimerCommandQueue::widgetReloadNotificationName)},
                                    QStringLiteral("s"), this, SLOT(onPosted(QString)));
    }
    bool isConnected() const { return m_connected; }
    // The stored modes at each request, oldest first.
    QList<TimerMode> heard;

private slots:
    void onPosted(const QString& name)
    {
        if (name == QString(TimerCommandQueue::widgetReloadNotificationName))
            heard.append(m_storedMode());
    }

private:
    QDBusConnection m_bus;
    std::function<TimerMode()> m_storedMode;
    bool m_connected = false;
};

TEST_F(NothingLost, AKillAtAnyMomentOfADrainLosesNoCommandAndPerformsNoneTwice)
{
    ASSERT_TRUE(seed(1500));
    ASSERT_TRUE(startAndWait());
    int round = 0;
    for (const auto killAfter : {1ms, 5ms, 20ms, 50ms, 100ms}) {
        SCOPED_TRACE(testing::Message() << "killed " << killAfter.count() << " ms after the burst was announced");
        ++round;
        // A hundred clicks on the widget: each a length of its own, so the
        // stored timer tells which came last.
        QStringList burst;
        for (int i = 1; i <= 100; ++i)
            burst << startCustomDuration(100 * round + i);
        const double before = stored().value_or(TimerStateSnapshot()).duration;
        const double last = 100 * round + 100;

        ASSERT_TRUE(enqueue(burst));
        std::this_thread::sleep_for(killAfter);
        m_program->signalGroup(SIGKILL);
        m_program->waitForExit(10s);
        ASSERT_FALSE(m_program->isRunning());

        // All of the burst performed and taken, or none of it.
        const auto left = queued();
        const auto killed = stored();
        ASSERT_TRUE(killed);
        if (left.isEmpty()) {
            EXPECT_EQ(killed->duration, last) << "the queue is gone, yet not every command was performed";
        } else {
            EXPECT_EQ(left.size(), 100) << "part of the burst was taken";
            EXPECT_EQ(killed->duration, before) << "commands were performed, yet are still queued";
        }

        // The next start performs what is left. A burst performed before the
        // kill comes back as a timer killed while running does: paused.
        const TimerMode expected = left.isEmpty() ? TimerMode::Paused : TimerMode::Running;
        ASSERT_TRUE(startAndWait());
        EXPECT_TRUE(waitUntil(
            [&] {
                const auto now = stored();
                return queued().isEmpty() && now && now->duration == last && now->mode == expected;
            },
            10s))
            << "the burst's last command is not the timer after a restart: "
            << stored().value_or(TimerStateSnapshot()).duration;
    }
}

TEST_F(NothingLost, EndedByTheSessionItWritesWhatItHoldsAndExitsNormally)
{
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(testing::Message() << "signal " << signal);
        ASSERT_TRUE(seed(1500));
        ASSERT_TRUE(startAndWait());
        {
            // What the user does now cannot be written before the signal.
            const QString kept = QStringLiteral("is locked by another program");
            const qsizetype keptBefore = programSaid(kept);
            HeldLock lock(m_desktop->storePath());
            ASSERT_TRUE(lock.isLocked());
            ASSERT_TRUE(sendLink(QStringLiteral("kelvane://timer/start")));
            ASSERT_TRUE(waitUntil([&] { return programSaid(kept) > keptBefore; }, 10s))
                << "the start was not kept for the lock";
            m_program->signalGroup(signal);
        }
        EXPECT_EQ(m_program->waitForExit(10s), 0) << "the program did not end normally";
        const auto saved = stored();
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->mode, TimerMode::Running) << "the start was lost at exit";
        m_program.reset();
    }
}

TEST_F(NothingLost, WhileAnotherProgramHoldsTheStoreChangesDoNotHoldTheProgramUpAndReachTheFileAfterwards)
{
    ASSERT_TRUE(seed(1500));
    ASSERT_TRUE(startAndWait());
    HeldLock lock(m_desktop->storePath());
    ASSERT_TRUE(lock.isLocked());
    for (const char* link : {"kelvane://timer/start", "kelvane://timer/pause"}) {
        SCOPED_TRACE(link);
        ASSERT_TRUE(sendLink(QString::fromLatin1(link)));
        EXPECT_LT(answerTime(), 1000ms) << "the program was held up by the lock";
    }
    ASSERT_TRUE(stored());
    EXPECT_EQ(stored()->remaining, 1500) << "written through another program's lock";

    lock.release();
    // Started and paused a second or more later: less than the whole length left.
    EXPECT_TRUE(waitUntil(
        [&] {
            const auto now = stored();
            return now && now->mode == TimerMode::Paused && now->remaining < 1499.5;
        },
        10s))
        << "the user's start and pause never reached the file";
}

TEST_F(NothingLost, AStartWhileAnotherProgramHoldsTheStoreIsNotHeldUpAndDrainsOnceTheLockIsGone)
{
    ASSERT_TRUE(seed(1500));
    // What a start takes on this desktop, to compare with.
    ASSERT_TRUE(startAndWait());
    const auto freeStart = answerTime();
    m_program.reset();

    // A click on the widget while the program is not running.
    ASSERT_TRUE(enqueue({QStringLiteral("start")}));
    HeldLock lock(m_desktop->storePath());
    ASSERT_TRUE(lock.isLocked());
    ASSERT_TRUE(startAndWait());
    const auto lockedStart = answerTime();
    EXPECT_LT(lockedStart, freeStart + 1500ms) << "the start waited for the lock";
    EXPECT_EQ(stored()->mode, TimerMode::Paused);

    lock.release();
    EXPECT_TRUE(waitForMode(TimerMode::Running, 10s)) << "the command queued before the start was not performed";
    EXPECT_TRUE(queued().isEmpty());
}

TEST_F(NothingLost, AStoreRemovedOrReplacedWhileTheProgramRunsIsFollowedKeepingWhatTheUserSet)
{
    const QString path = m_desktop->storePath();
    const QString backup = m_desktop->path(QStringLiteral("backup.sqlite"));
    struct Case {
        const char* name;
        std::function<void()> replace;
    };
    const Case cases[] = {
        {"removed with its log",
         [&] {
             for (const char* suffix : {"", "-wal", "-shm"})
                 QFile::remove(path + QLatin1String(suffix));
         }},
        {"an earlier copy renamed over it",
         [&] { ASSERT_EQ(::rename(QFile::encodeName(backup).constData(), QFile::encodeName(path).constData()), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(seed(1500));
        ASSERT_TRUE(startAndWait());
        // A backup tool's copy, from before what the user does now.
        QFile::remove(backup);
        ASSERT_TRUE(QFile::copy(path, backup));
        ASSERT_TRUE(enqueue({commandJson({{QStringLiteral("type"), QStringLiteral("selectPreset")},
                                          {QStringLiteral("presetID"), QStringLiteral("preset.deep-45")}})}));
        ASSERT_TRUE(waitUntil([&] { return stored() && stored()->duration == 2700; }, 10s));

        c.replace();
        ASSERT_TRUE(enqueue({QStringLiteral("start")}));
        EXPECT_TRUE(waitUntil(
            [&] {
                const auto now = stored();
                return now && now->mode == TimerMode::Running && now->duration == 2700;
            },
            10s))
            << "the program did not follow the file at the path with the user's preset";
        EXPECT_TRUE(file()->boolValue(SharedDefaultsKeys::completionShowNotification)) << "a setting was lost";

        // The program's own changes go on into the file at the path.
        ASSERT_TRUE(sendLink(QStringLiteral("kelvane://timer/pause")));
        EXPECT_TRUE(waitUntil([&] { return stored() && stored()->mode == TimerMode::Paused; }, 10s));
        m_program.reset();
        for (const char* suffix : {"", "-wal", "-shm"})
            QFile::remove(path + QLatin1String(suffix));
    }
}

TEST_F(NothingLost, AKeptChangeAsksTheWidgetToReloadOnceItIsInTheFile)
{
    ASSERT_TRUE(seed(1500));
    ASSERT_TRUE(startAndWait());
    ReloadListener reloads(m_desktop->bus(), [this] { return stored().value_or(TimerStateSnapshot()).mode; });
    ASSERT_TRUE(reloads.isConnected());

    {
        HeldLock lock(m_desktop->storePath());
        ASSERT_TRUE(lock.isLocked());
        ASSERT_TRUE(startKeptForTheLock()) << "the start was not kept";
        EXPECT_EQ(stored()->mode, TimerMode::Paused);
    }
    EXPECT_TRUE(waitForMode(TimerMode::Running, 10s)) << "the kept start never reached the file";
    // The widget reads the file when asked: asked only while the file still
    // had the paused timer, it would show that.
    EXPECT_TRUE(waitUntil([&] { return reloads.heard.contains(TimerMode::Running); }, 10s))
        << "the widget was not asked to reload once the file had the change; requests heard: " << reloads.heard.size();
}

TEST_F(NothingLost, AWidgetsClickWhoseProgramQuitsDuringTheLockIsPerformedOnceByTheNextStart)
{
    ASSERT_TRUE(seed(1500));
    ASSERT_TRUE(startAndWait());
    {
        HeldLock lock(m_desktop->storePath());
        ASSERT_TRUE(lock.isLocked());
        // The widget's program takes the click and quits while the lock holds.
        EXPECT_TRUE(enqueue({QStringLiteral("start")}));
        EXPECT_EQ(journals().size(), 1) << "the click was not kept for the next start";
    }
    // The app now running still has a paused timer; its next start takes the
    // click, and performs it once.
    m_program.reset();
    ASSERT_TRUE(startAndWait());
    EXPECT_TRUE(waitForMode(TimerMode::Running, 10s)) << "the click kept past the quit was not performed";
    EXPECT_TRUE(waitUntil([&] { return queued().isEmpty() && journals().isEmpty(); }, 10s));
    EXPECT_EQ(m_timer->mode(), TimerMode::Running);
}

TEST_F(NothingLost, AChangeWhoseLockOutlastsTheQuitIsJournalledAndTakenByTheNextStart)
{
    ASSERT_TRUE(seed(1500));
    ASSERT_TRUE(startAndWait());
    {
        HeldLock lock(m_desktop->storePath());
        ASSERT_TRUE(lock.isLocked());
        ASSERT_TRUE(startKeptForTheLock()) << "the start was not kept";
        m_program->signalGroup(SIGTERM);
        EXPECT_EQ(m_program->waitForExit(15s), 0) << "the program did not end normally";
        EXPECT_EQ(programSaid(QStringLiteral("for the next start")), 1) << m_desktop->programLog().toStdString();
        EXPECT_EQ(programSaid(QStringLiteral("lost")), 0) << m_desktop->programLog().toStdString();
        EXPECT_EQ(journals().size(), 1);
    }
    m_program.reset();
    // The next start takes it first: the timer started before the quit comes
    // back as a timer that ran while the program was away does.
    ASSERT_TRUE(startAndWait());
    EXPECT_TRUE(waitUntil(
        [&] {
            const auto now = stored();
            return now && now->remaining < 1499.5 && journals().isEmpty();
        },
        10s))
        << "the start kept past the quit was lost";
}

TEST_F(NothingLost, ALongLockOfAThirdProgramLosesNoClickOrLinkAndHoldsNoProgramUp)
{
    // Longer than any call of either program may wait.
    clickThroughALockHeldFor(3s);
}

} // namespace

#include "NothingLostTests.moc"
