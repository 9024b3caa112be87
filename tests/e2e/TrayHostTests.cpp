// SPDX-License-Identifier: GPL-3.0-or-later
// The program in an XEmbed tray host (trayer): its icon shows there, a right
// click and a deep link start and pause the timer, the widget's queued
// commands are performed at once, a killed program comes back paused, and
// its log says what it chose and warns of nothing.
#include "EndToEndFixture.h"
#include "StandingOut.h"

#include "support/FakeDesktopServices.h"

#include "TimerCoreKit/store/SharedDefaultsKeys.h"

#include "PlatformKit/store/UserDefaults.h"

#include <QDateTime>
#include <QDir>
#include <QRegularExpression>

using namespace std::chrono_literals;
using platform::test::expectNothingWithin;
using platform::test::holdFor;

namespace {

const QString trayHost = QStringLiteral("trayer");
const QString toggleLink = QStringLiteral("kelvane://timer/toggle");

class TrayHost : public OnDesktop<TestDesktop::Tray::XEmbedHost> {
protected:
    QStringList moreTools() const override { return {QStringLiteral("import")}; }

    // Starts the program and waits for its icon in the tray; its area on screen.
    QRect startWithIcon(const QStringList& arguments = {})
    {
        startProgram(arguments);
        const QString icon = waitForProgramWindow(trayHost);
        if (icon.isEmpty())
            return {};
        m_icon = icon;
        const auto state = m_screen->state(icon);
        return state ? state->geometry : QRect();
    }

    QString m_icon;
};

TEST_F(TrayHost, TheIconShowsInTheTrayAndIsDrawn)
{
    const QRect area = startWithIcon();
    ASSERT_FALSE(area.isEmpty()) << "no icon of the program inside trayer";
    EXPECT_LE(area.width(), 64);
    EXPECT_LE(area.height(), 64);
    // Inside the panel at the top right.
    EXPECT_GE(area.right(), m_desktop->screenSize().width() / 2);
    EXPECT_LE(area.top(), 24);

    // Until the first picture reaches the host.
    QDir().mkpath(QStringLiteral(E2E_OUTPUT_DIR));
    QImage shot;
    platform::test::waitUntil(
        [&] {
            shot = m_screen->capture(m_icon, QStringLiteral(E2E_OUTPUT_DIR "/tray-icon.png"));
            return !shot.isNull() && StandingOut::pixels(shot) >= 8;
        },
        10s);
    ASSERT_FALSE(shot.isNull()) << "import could not capture the icon";
    EXPECT_GE(StandingOut::pixels(shot), 8) << "the icon is blank";
}

TEST_F(TrayHost, RightClickStartsTheTimerAndADeepLinkPausesIt)
{
    const QRect area = startWithIcon();
    ASSERT_FALSE(area.isEmpty()) << "no icon of the program inside trayer";
    ASSERT_TRUE(waitForMode(TimerMode::Idle)) << "no idle timer stored at start";

    ASSERT_TRUE(m_screen->click(area, 3));
    ASSERT_TRUE(waitForMode(TimerMode::Running)) << "a right click did not start the timer";

    const auto second = m_desktop->startProgram({toggleLink});
    EXPECT_EQ(second->waitForExit(5s), 0);
    // A wait on the first copy would take seconds; the bound leaves room for a
    // sanitized build on a loaded machine.
    EXPECT_LT(second->exitedAfterMs().value_or(9999), 4000) << "the second copy did not hand over promptly";
    ASSERT_TRUE(waitForMode(TimerMode::Paused)) << "the deep link did not pause the timer";
    const auto paused = m_timer->snapshot();
    ASSERT_TRUE(paused);
    EXPECT_FALSE(paused->endDate);
    EXPECT_GT(paused->remaining, 0);
    EXPECT_LE(paused->remaining, paused->duration);
    EXPECT_TRUE(m_program->isRunning());
}

TEST_F(TrayHost, CommandsQueuedByAnotherProcessArePerformedAtOnce)
{
    ASSERT_FALSE(startWithIcon().isEmpty()) << "no icon of the program inside trayer";
    ASSERT_TRUE(waitForMode(TimerMode::Idle)) << "no idle timer stored at start";

    for (const TimerMode expected : {TimerMode::Running, TimerMode::Paused}) {
        const auto producer
            = m_desktop->start(QStringLiteral(E2E_ENQUEUE_PROGRAM), {m_desktop->storePath(), QStringLiteral("toggle")});
        const auto queuedAt = producer->readLine(5s);
        ASSERT_TRUE(queuedAt) << "the producer wrote no time";
        ASSERT_TRUE(waitForMode(expected, 5s)) << "the queued toggle was not performed";
        const qint64 after = QDateTime::currentMSecsSinceEpoch() - queuedAt->toLongLong();
        // At once, on the other process's signal, not at the next tick a
        // second later; the room between is for a sanitized, loaded build.
        EXPECT_LT(after, 800) << "performed " << after << " ms after it was queued";
        RecordProperty(expected == TimerMode::Running ? "startedAfterMs" : "pausedAfterMs", static_cast<int>(after));
        EXPECT_EQ(producer->waitForExit(5s), 0);
    }
}

TEST_F(TrayHost, AProgramKilledWhileRunningComesBackPausedWithTheTimeLeft)
{
    // Started by the link it was launched with.
    ASSERT_FALSE(startWithIcon({toggleLink}).isEmpty()) << "no icon of the program inside trayer";
    ASSERT_TRUE(waitForMode(TimerMode::Running)) << "the launch link did not start the timer";
    holdFor(1500ms, "the timer runs a while before the kill");

    m_program->signalGroup(SIGKILL);
    m_program->waitForExit(5s);
    ASSERT_FALSE(m_program->isRunning());
    const auto killed = m_timer->snapshot();
    ASSERT_TRUE(killed && killed->mode == TimerMode::Running && killed->endDate);
    holdFor(1000ms, "the program stays dead a while, the timer's time passing");

    const platform::Date restarted = platform::Date::now();
    startProgram();
    ASSERT_TRUE(waitForMode(TimerMode::Paused)) << "the running timer did not come back paused";
    const platform::Date seen = platform::Date::now();
    const auto restored = m_timer->snapshot();
    ASSERT_TRUE(restored);
    // The time left is what the stored end date leaves at the restart.
    EXPECT_LE(restored->remaining, killed->endDate->secondsSince(restarted) + 0.25);
    EXPECT_GE(restored->remaining, killed->endDate->secondsSince(seen) - 0.25);
    EXPECT_LT(restored->remaining, killed->duration - 2);
    EXPECT_EQ(restored->duration, killed->duration);
    EXPECT_EQ(restored->selectedPresetID, killed->selectedPresetID);
    EXPECT_FALSE(restored->endDate);

    // And it stays paused.
    expectNothingWithin(1200ms, "the paused timer running on");
    EXPECT_EQ(m_timer->mode(), TimerMode::Paused);
    EXPECT_EQ(m_timer->snapshot()->remaining, restored->remaining);
}

// What a bug report needs first is in the log of an ordinary start, at the
// level shown by default, and nothing ordinary is a warning: the tray road,
// the shortcuts' backend, the do-not-disturb source and, once a timer runs
// with the computer kept awake, the sleep inhibitor.
TEST_F(TrayHost, AStartSaysWhatItChoseAndWarnsOfNothing)
{
    // The screensaver's inhibitor, as a desktop without the portal has it; the
    // test's bus stands for the system bus, so no real logind is asked.
    platform::test::FakeScreenSaver screenSaver;
    QDBusConnection bus = m_desktop->bus();
    ASSERT_TRUE(platform::test::serve(bus, screenSaver));
    platform::UserDefaults::openFile(m_desktop->storePath())->setBool(SharedDefaultsKeys::preventSleep, true);

    QProcessEnvironment extra;
    extra.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), m_desktop->busAddress());
    extra.insert(QStringLiteral("QT_MESSAGE_PATTERN"),
                 QStringLiteral("%{type} %{if-category}%{category}: %{endif}%{message}"));
    startProgram({toggleLink}, extra);
    ASSERT_FALSE(waitForProgramWindow(trayHost).isEmpty()) << "no icon of the program inside trayer";
    ASSERT_TRUE(waitForMode(TimerMode::Running)) << "the launch link did not start the timer";

    const QString choices[] = {
        QStringLiteral("info kelvane.tray: the item goes to the XEmbed tray"),
        QStringLiteral("info kelvane.input: global shortcuts through the X server's raw key events"),
        QStringLiteral("info kelvane.session: following do-not-disturb through the notification server's"),
        // The portal, where the machine has one, comes before the screensaver.
        QStringLiteral("info kelvane.power: keeping the computer awake through the "),
    };
    for (const QString& choice : choices) {
        EXPECT_TRUE(platform::test::waitUntil([&] { return m_desktop->programLog().contains(choice); }, 10s))
            << "not said: " << choice.toStdString();
    }
    const QStringList lines = m_desktop->programLog().split(QLatin1Char('\n'));
    const QRegularExpression alarming(QStringLiteral("^(warning|critical|fatal) "));
    for (const QString& line : lines)
        EXPECT_FALSE(alarming.match(line).hasMatch()) << line.toStdString();
}

} // namespace
