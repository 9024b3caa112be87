// SPDX-License-Identifier: GPL-3.0-or-later
// The program on KDE Plasma on X11 (Plasma 5 on Debian 12, Plasma 6 on
// Debian 13), as its users run it: kwin, kded (which holds the
// StatusNotifierWatcher) and plasmashell with its default bottom
// panel and its notification server. Plasma is too big for CI, so these are
// skipped where it is not installed.
#include "NotifyMonitor.h"
#include "PlasmaSession.h"
#include "StandingOut.h"

#include "TimerCoreKit/color/DisplayColor.h"

#include <iostream>

using namespace std::chrono_literals;
using platform::test::waitUntil;

namespace {

class OnPlasma : public PlasmaSession {
protected:
    QString windowManager() const override { return QStringLiteral("kwin_x11"); }
    QString sessionType() const override { return QStringLiteral("x11"); }

    void SetUp() override
    {
        PlasmaSession::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_kwin = startPiece(QStringLiteral("kwin"), QStringLiteral("kwin_x11"), {QStringLiteral("--replace")});
        ASSERT_TRUE(waitUntil([&] { return m_desktop->busNameOwned(QStringLiteral("org.kde.KWin")); }, 60s))
            << "kwin_x11 did not start";
        ASSERT_TRUE(startKded()) << m_generation.kded.toStdString() << " did not start its StatusNotifierWatcher";
    }

    // Starts plasmashell and waits for its panel and its tray host.
    void startShell()
    {
        m_shell = startPiece(QStringLiteral("plasmashell"), QStringLiteral("plasmashell"), {});
        const QString host = QStringLiteral("org.kde.StatusNotifierHost-%1").arg(m_shell->pid());
        ASSERT_TRUE(waitUntil([&] { return m_desktop->busNameOwned(host); }, 120s))
            << "plasmashell did not take the tray";
        ASSERT_TRUE(waitUntil([&] { return !(m_panel = panelWindow()).isEmpty(); }, 60s)) << "no panel";
    }

    // The panel: plasmashell's window along the whole bottom edge.
    QString panelWindow() const
    {
        const QSize screen = m_desktop->screenSize();
        for (const QString& window : m_screen->search(
                 {QStringLiteral("--onlyvisible"), QStringLiteral("--class"), QStringLiteral("plasmashell")})) {
            const auto state = m_screen->state(window);
            if (state && state->viewable && state->geometry.width() == screen.width()
                && state->geometry.bottom() == screen.height() - 1 && state->geometry.height() < screen.height() / 4)
                return window;
        }
        return {};
    }
    QRect panelArea() const override
    {
        const auto state = m_screen->state(m_panel);
        return state ? state->geometry : QRect();
    }

    void shoot(const QString& name) const { PlasmaSession::shoot(QStringLiteral("plasma"), name); }

    QString waitForHint() const { return waitForOwnWindow(*m_screen, isClickHint, {}, 15s); }
    QString waitForPopover() const
    {
        return waitForOwnWindow(
            *m_screen, [](const QRect& area) { return !isClickHint(area); }, {}, 15s);
    }

    // The popover (or the card) at `placed` is above the icon, near the bottom panel.
    void expectAboveTheIcon(const QRect& placed, const QRect& icon, const char* what) const
    {
        SCOPED_TRACE(QStringLiteral("%1 at %2, icon at %3")
                         .arg(QLatin1String(what), areaText(placed), areaText(icon))
                         .toStdString());
        EXPECT_LE(placed.left(), icon.center().x()) << "not above the icon";
        EXPECT_GE(placed.right(), icon.center().x()) << "not above the icon";
        EXPECT_LE(placed.bottom(), panelArea().top()) << "over the panel";
        EXPECT_GE(placed.bottom(), panelArea().top() - 40) << "far from the panel";
    }

    // The strip: the program's one top-level window that shows, hint seen.
    QString waitForStrip(std::chrono::milliseconds timeout = 15s) const
    {
        return waitForOwnWindow(
            *m_screen, [](const QRect&) { return true; }, {}, timeout);
    }

    // plasmashell's viewable windows that are neither its panel nor its
    // desktop: its notification popups, where no pointer rests on the panel.
    QStringList shellPopups() const
    {
        QStringList popups;
        const int screenWidth = m_desktop->screenSize().width();
        for (const QString& window : m_screen->search(
                 {QStringLiteral("--onlyvisible"), QStringLiteral("--class"), QStringLiteral("plasmashell")})) {
            const auto state = m_screen->state(window);
            if (window != m_panel && state && state->viewable && state->geometry.width() < screenWidth / 2
                && state->geometry.height() > 20)
                popups << window;
        }
        return popups;
    }

    QString m_panel;
};

TEST_F(OnPlasma, TheIconShowsInThePanelsTrayReadsAndTakesBothClicks)
{
    ASSERT_NO_FATAL_FAILURE(startShell());
    startProgram({}, m_plasma);
    const QString hint = waitForHint();
    ASSERT_FALSE(hint.isEmpty()) << "no welcome card on the first start";
    const QRect icon = waitForIcon();
    ASSERT_FALSE(icon.isEmpty()) << "the icon did not show in the panel's tray";
    EXPECT_TRUE(panelArea().contains(icon));
    shoot(QStringLiteral("tray"));

    // The default picture (white digits on nothing) on Breeze's light panel.
    const double contrast = iconContrast();
    RecordProperty("light_panel_contrast", QString::number(contrast, 'f', 2).toStdString());
    std::cout << "contrast on the panel (#" << QString::number(m_panelColor & 0xffffff, 16).toStdString()
              << "), the digits and their rim " << m_iconInPanel.width() << "x" << m_iconInPanel.height()
              << " px: " << contrast << ":1\n";
    EXPECT_GE(contrast, 3.0);

    // The welcome card shows by the icon; the first right click goes past it.
    const auto card = m_screen->waitForStill(hint);
    ASSERT_TRUE(card);
    expectAboveTheIcon(*card, icon, "the welcome card");
    ASSERT_TRUE(waitForMode(TimerMode::Idle));
    ASSERT_TRUE(m_screen->click(icon, 3));
    EXPECT_TRUE(waitForMode(TimerMode::Running, 10s)) << "the first right click did not start the timer";
    ASSERT_TRUE(m_screen->click(icon, 3));
    EXPECT_TRUE(waitForMode(TimerMode::Paused, 10s)) << "a right click did not pause the timer";

    ASSERT_TRUE(m_screen->click(icon, 1));
    const QString popover = waitForPopover();
    ASSERT_FALSE(popover.isEmpty()) << "no popover on a left click";
    const auto placed = m_screen->waitForStill(popover);
    ASSERT_TRUE(placed);
    expectAboveTheIcon(*placed, icon, "the popover");
    shoot(QStringLiteral("popover"));
}

TEST_F(OnPlasma, StartedBeforeThePanelTheIconMovesIntoItsTrayAndBack)
{
    ASSERT_TRUE(StoredTimer::markClickHintSeen(m_desktop->storePath()));
    // As at login: kded and its watcher are up, the panel not yet.
    startProgram({}, m_plasma);
    const QString strip = waitForStrip();
    ASSERT_FALSE(strip.isEmpty()) << "no strip while the panel is not up";

    ASSERT_NO_FATAL_FAILURE(startShell());
    const QRect icon = waitForIcon();
    ASSERT_FALSE(icon.isEmpty()) << "the icon did not move into the panel's tray";
    EXPECT_TRUE(waitForHidden(*m_screen, strip, 10s)) << "the strip stayed beside the icon";
    ASSERT_TRUE(waitForMode(TimerMode::Idle));
    ASSERT_TRUE(m_screen->click(icon, 3));
    EXPECT_TRUE(waitForMode(TimerMode::Running, 10s)) << "the icon in the late tray does not take the right click";

    // plasmashell quits; kded's watcher stays.
    m_shell.reset();
    const QString back = waitForStrip(20s);
    ASSERT_FALSE(back.isEmpty()) << "no strip after the panel quit";
    const auto placed = m_screen->waitForStill(back);
    ASSERT_TRUE(placed);
    ASSERT_TRUE(m_screen->click(*placed, 3));
    EXPECT_TRUE(waitForMode(TimerMode::Paused, 10s)) << "the strip does not take the right click";
}

TEST_F(OnPlasma, EveryCompletionPopsUpWithTheProgramsIcon)
{
    ASSERT_TRUE(StoredTimer::markClickHintSeen(m_desktop->storePath()));
    ASSERT_TRUE(seed(1));
    ASSERT_NO_FATAL_FAILURE(startShell());
    NotifyMonitor monitor(*m_desktop);
    ASSERT_TRUE(monitor.start()) << "dbus-monitor did not listen";
    ASSERT_TRUE(waitUntil([&] { return shellPopups().isEmpty(); }, 30s)) << "the probe's popup stayed";
    ASSERT_TRUE(startAndWait(m_plasma));

    // Plasma files a replaced notification that has expired into its history
    // without a popup: each completion of a run must pop up.
    for (const int completion : {1, 2}) {
        SCOPED_TRACE(completion);
        ASSERT_TRUE(complete());
        ASSERT_TRUE(monitor.waitForNotifies(completion));
        EXPECT_TRUE(waitUntil([&] { return !shellPopups().isEmpty(); }, 20s)) << "no popup for the completion";
        shoot(QStringLiteral("notification-%1").arg(completion));
        // It expires on its own, as an unattended popup does.
        ASSERT_TRUE(monitor.waitForClosed(completion, 60s)) << "the popup never closed";
        ASSERT_TRUE(waitUntil([&] { return shellPopups().isEmpty(); }, 20s));
    }
    const std::vector<SeenNotify>& seen = monitor.seen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].replacesId, 0u) << "an expired notification was replaced";
    for (const SeenNotify& notify : seen) {
        EXPECT_EQ(notify.appIcon, u"com.morrowfen.Kelvane");
        EXPECT_EQ(notify.desktopEntry, u"com.morrowfen.Kelvane");
    }
}

TEST_F(OnPlasma, TheSettingsWindowCarriesTheProgramsIcon)
{
    ASSERT_TRUE(StoredTimer::markClickHintSeen(m_desktop->storePath()));
    ASSERT_NO_FATAL_FAILURE(startShell());
    ASSERT_TRUE(startAndWait(m_plasma));
    ASSERT_TRUE(sendLink(QStringLiteral("kelvane://settings")));
    const QStringList found = m_screen->waitForWindows(
        {QStringLiteral("--onlyvisible"), QStringLiteral("--name"), QStringLiteral("^Settings$")}, 20s);
    ASSERT_FALSE(found.isEmpty()) << "no settings window";
    const auto icon = m_desktop->run(QStringLiteral("xprop"),
                                     {QStringLiteral("-id"), found.first(), QStringLiteral("_NET_WM_ICON")});
    ASSERT_TRUE(icon);
    EXPECT_TRUE(icon->contains(QStringLiteral("Icon ("))) << "no _NET_WM_ICON on the settings window";
    // The task manager shows it: the screenshot is for the eye.
    ASSERT_TRUE(m_screen->waitForStill(found.first()));
    shoot(QStringLiteral("settings"));
}

} // namespace
