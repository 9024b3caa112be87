// SPDX-License-Identifier: GPL-3.0-or-later
// The program on KDE Plasma 6's Wayland session, as its users run it:
// kwin_wayland (nested on the test's X server, which shows the whole session
// to screenshots and takes xdotool's input) with XWayland, kded, plasmashell
// with its floating bottom panel, and the desktop portal. The program is
// started as the session starts programs, without QT_QPA_PLATFORM. What the
// window manager made of its windows is read from KWin itself. Skipped where
// kwin_wayland is not installed. (Without XWayland, see WaylandTests.cpp.)
#include "KWinWindows.h"
#include "NotifyMonitor.h"
#include "PlasmaNotificationWatcher.h"
#include "PlasmaSession.h"
#include "XConnection.h"

#include "Kelvane/status/ClickHintView.h"

#include "TimerCoreKit/store/SharedDefaultsKeys.h"

#include "support/BlobSizes.h"

#include <QFile>
#include <QStandardPaths>

#include <algorithm>
#include <iostream>

using namespace std::chrono_literals;
using platform::test::waitUntil;

namespace {

namespace Keys = SharedDefaultsKeys;

const QString socketName = QStringLiteral("kelvane-plasma-wayland");

class OnPlasmaWayland : public PlasmaSession {
protected:
    QString windowManager() const override { return QStringLiteral("kwin_wayland"); }
    QString sessionType() const override { return QStringLiteral("wayland"); }
    QStringList moreTools() const override
    {
        return PlasmaSession::moreTools() << QStringLiteral("xdotool") << QStringLiteral("sleep");
    }
    // The desktop portal and its KDE backend, for the shortcuts.
    QStringList systemServices() const override
    {
        return PlasmaSession::systemServices() << QStringLiteral("org.freedesktop.portal.Desktop.service")
                                               << QStringLiteral("org.freedesktop.impl.portal.desktop.kde.service");
    }

    void SetUp() override
    {
        PlasmaSession::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(startKWin());
        ASSERT_TRUE(startKded()) << "kded did not start its StatusNotifierWatcher";
        m_shell = startPiece(QStringLiteral("plasmashell"), QStringLiteral("plasmashell"), {});
        const QString host = QStringLiteral("org.kde.StatusNotifierHost-%1").arg(m_shell->pid());
        ASSERT_TRUE(waitUntil([&] { return m_desktop->busNameOwned(host); }, 120s))
            << "plasmashell did not take the tray";
        ASSERT_TRUE(waitUntil([&] { return !panelArea().isEmpty(); }, 60s)) << "no panel";
    }

    // kwin_wayland in a window of the test's X server, as large as its
    // screen; it runs the session's first program with the session's
    // displays, which writes them down for the rest.
    void startKWin()
    {
        const QString displays = m_desktop->path(QStringLiteral("session-displays"));
        const QString starter = m_desktop->path(QStringLiteral("session-start"));
        QFile script(starter);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\necho \"$WAYLAND_DISPLAY $DISPLAY\" > '%1.part' && mv '%1.part' '%1'\n"
                                    "exec sleep infinity\n")
                         .arg(displays)
                         .toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QSize screen = m_desktop->screenSize();
        QStringList arguments{QStringLiteral("--x11-display"),
                              m_plasma.value(QStringLiteral("DISPLAY")),
                              QStringLiteral("--socket"),
                              socketName,
                              QStringLiteral("--width"),
                              QString::number(screen.width()),
                              QStringLiteral("--height"),
                              QString::number(screen.height()),
                              QStringLiteral("--exit-with-session"),
                              starter};
        arguments << QStringLiteral("--xwayland");
        m_kwin = startPiece(QStringLiteral("kwin"), QStringLiteral("kwin_wayland"), arguments);
        QStringList seen;
        ASSERT_TRUE(waitUntil(
            [&] {
                QFile file(displays);
                return file.open(QIODevice::ReadOnly)
                    && !(seen = QString::fromLocal8Bit(file.readAll()).split(QLatin1Char(' '))).isEmpty();
            },
            60s))
            << "kwin_wayland did not start its session";
        // The session's pieces are Wayland clients; XWayland is the
        // session's X display, where there is one.
        m_plasma.insert(QStringLiteral("WAYLAND_DISPLAY"), socketName);
        m_plasma.insert(QStringLiteral("DISPLAY"), seen.value(1).trimmed());
        m_plasma.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
        ASSERT_TRUE(updateActivationEnvironment());
        // Keys reach kwin's window only while it has the X server's focus,
        // which no window manager hands it there.
        const QStringList windows = m_screen->search({QStringLiteral("--pid"), QString::number(m_kwin->pid())});
        ASSERT_FALSE(windows.isEmpty()) << "no window of kwin's on the X server";
        m_desktop->run(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), windows.first()});
    }

    // The program as the session starts it: Qt's choice of platform is its
    // own, unless `qpaPlatform` names one.
    QProcessEnvironment programEnvironment(const QString& qpaPlatform = {}) const
    {
        QProcessEnvironment environment = m_plasma;
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), qpaPlatform);
        return environment;
    }

    void startProgramInSession(bool floatingPanel = false, const QString& qpaPlatform = {}, bool firstStart = false)
    {
        const auto store = platform::UserDefaults::openFile(m_desktop->storePath());
        store->setBool(Keys::hasSeenClickHint.name, !firstStart);
        store->setBool(Keys::floatingDisplayEnabled.name, floatingPanel);
        ASSERT_TRUE(startAndWait(programEnvironment(qpaPlatform))) << "the program did not come up";
        waitForSystemSettings();
    }

    // Plasma 6's portal opens System Settings on its shortcuts page at a
    // program's first binding of its shortcuts, as a user's first start
    // shows it: the tests go on once it stands where it opened.
    void waitForSystemSettings() const
    {
        if (m_generation.version != QLatin1String("6")
            || QStandardPaths::findExecutable(QStringLiteral("systemsettings")).isEmpty())
            return;
        if (!waitUntil([&] { return m_desktop->programLog().contains("global shortcuts through the desktop portal"); },
                       30s))
            return;
        // In the session, or on the X server that shows it, where the portal
        // found that server's display.
        const auto isSystemSettings
            = [](const KWinWindow& window) { return window.resourceClass.contains(QLatin1String("systemsettings")); };
        std::optional<KWinWindow> shown;
        waitUntil(
            [&] {
                const auto windows = kwinWindows(*m_desktop).value_or(QList<KWinWindow>());
                const auto found = std::find_if(windows.cbegin(), windows.cend(), isSystemSettings);
                shown = found == windows.cend() ? std::nullopt : std::optional(*found);
                if (!shown) {
                    const QStringList outside = m_screen->search(
                        {QStringLiteral("--onlyvisible"), QStringLiteral("--class"), QStringLiteral("systemsettings")});
                    if (const auto state = outside.isEmpty() ? std::nullopt : m_screen->state(outside.first())) {
                        shown = KWinWindow();
                        shown->resourceClass = QStringLiteral("systemsettings (on the X server)");
                        shown->frame = state->geometry;
                    }
                }
                return shown && !shown->frame.isEmpty();
            },
            30s);
        if (shown)
            std::cerr << "System Settings: " << kwinWindowText(*shown).toStdString() << "\n";
    }

    // plasmashell's windows that are neither its panel nor its desktop: its
    // notification popups.
    bool isShellPopup(const KWinWindow& window) const
    {
        const QSize screen = m_desktop->screenSize();
        return !window.dock && window.frame.width() < screen.width() / 2 && window.frame.height() > 20;
    }

    // The panel as KWin has it, its floating margin included.
    QRect panelArea() const override
    {
        const auto windows = kwinWindows(*m_desktop);
        if (!windows || !m_shell)
            return {};
        for (const KWinWindow& window : *windows) {
            if (window.pid == m_shell->pid() && window.dock)
                return window.frame;
        }
        return {};
    }

    // The one window of `pid` that `wanted` takes, once KWin has it.
    std::optional<KWinWindow> waitForWindow(qint64 pid, const std::function<bool(const KWinWindow&)>& wanted,
                                            std::chrono::milliseconds timeout = 20s) const
    {
        std::optional<KWinWindow> found;
        waitUntil(
            [&] {
                const auto windows = kwinWindows(*m_desktop);
                for (const KWinWindow& window : windows.value_or(QList<KWinWindow>())) {
                    if (window.pid == pid && wanted(window)) {
                        found = window;
                        return true;
                    }
                }
                return false;
            },
            timeout);
        return found;
    }

    // The window once `settled` holds for it, or as it is when that does not
    // come in time (for the failure's message).
    KWinWindow settledWindow(qint64 pid, const std::function<bool(const KWinWindow&)>& wanted,
                             const std::function<bool(const KWinWindow&)>& settled) const
    {
        const auto both = [&](const KWinWindow& window) { return wanted(window) && settled(window); };
        if (const auto found = waitForWindow(pid, both, 10s))
            return *found;
        return waitForWindow(pid, wanted, 1s).value_or(KWinWindow());
    }

    bool waitForNoWindow(qint64 pid, const std::function<bool(const KWinWindow&)>& wanted) const
    {
        return waitUntil(
            [&] {
                const auto windows = kwinWindows(*m_desktop);
                return windows && std::none_of(windows->begin(), windows->end(), [&](const KWinWindow& window) {
                           return window.pid == pid && wanted(window);
                       });
            },
            15s);
    }

    // Clicks the icon until the popover shows, again where a loaded machine
    // lost a click (or the panel took it before it had the item ready).
    std::optional<KWinWindow> openPopover(const QRect& icon) const
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (!m_screen->click(icon, 1))
                return std::nullopt;
            if (const auto popover = waitForWindow(m_program->pid(), isPopover, 10s))
                return popover;
        }
        return std::nullopt;
    }

    QRect waitForIconOrShoot()
    {
        const QRect icon = waitForIcon();
        if (icon.isEmpty())
            shoot(QStringLiteral("no-icon"));
        return icon;
    }

    static bool isPopover(const KWinWindow& window) { return window.frame.width() == 260; }

    // A click where the desktop shows now: other windows (System Settings,
    // which the portal opens) stand where they please.
    bool clickTheDesktop() const
    {
        auto windows = kwinWindows(*m_desktop);
        // A window on the X server that shows the session, over KWin's own,
        // stands in the way too (System Settings opened there where the
        // portal found that X server's display).
        const QStringList kwinsOwn = m_screen->search({QStringLiteral("--pid"), QString::number(m_kwin->pid())});
        for (const QString& window : m_screen->search({QStringLiteral("--onlyvisible"), QStringLiteral("--maxdepth"),
                                                       QStringLiteral("1"), QStringLiteral("--name"), QString()})) {
            const auto state = kwinsOwn.contains(window) ? std::nullopt : m_screen->state(window);
            if (windows && state && state->viewable) {
                KWinWindow outside;
                outside.resourceClass = QStringLiteral("(on the X server) ") + window;
                outside.frame = state->geometry;
                windows->append(outside);
            }
        }
        const auto bare
            = windows ? bareDesktopPoint(*windows, QRect(QPoint(0, 0), m_desktop->screenSize())) : std::nullopt;
        if (!bare) {
            QStringList texts;
            for (const KWinWindow& window : windows.value_or(QList<KWinWindow>()))
                texts << kwinWindowText(window);
            ADD_FAILURE() << "no bare desktop to click; the windows:\n" << texts.join(QLatin1Char('\n')).toStdString();
            return false;
        }
        QStringList texts;
        for (const KWinWindow& window : *windows)
            texts << kwinWindowText(window) + QStringLiteral(" pid %1").arg(window.pid);
        std::cerr << "a click on the desktop at " << bare->x() << "," << bare->y() << "; the windows:\n"
                  << texts.join(QLatin1Char('\n')).toStdString() << "\n";
        return m_screen->click(QRect(*bare, QSize(1, 1)), 1);
    }

    void shoot(const QString& name) const { PlasmaSession::shoot(QStringLiteral("plasma-wayland"), name); }
};

TEST_F(OnPlasmaWayland, ThePopoverOpensAboveTheIconUndecoratedAndAClickElsewhereClosesIt)
{
    ASSERT_NO_FATAL_FAILURE(startProgramInSession());
    const QRect icon = waitForIconOrShoot();
    ASSERT_FALSE(icon.isEmpty()) << "the icon did not show in the panel's tray " << areaText(panelArea()).toStdString();

    const auto popover = openPopover(icon);
    shoot(QStringLiteral("popover"));
    ASSERT_TRUE(popover) << "no popover on a left click at " << areaText(icon).toStdString();
    SCOPED_TRACE(kwinWindowText(*popover).toStdString());
    EXPECT_FALSE(popover->decorated()) << "the popover has a title bar";
    EXPECT_TRUE(popover->skipTaskbar) << "the popover is in the task manager";
    EXPECT_LE(popover->frame.left(), icon.center().x()) << "not above the icon";
    EXPECT_GE(popover->frame.right(), icon.center().x()) << "not above the icon";
    EXPECT_LT(popover->frame.bottom(), icon.top()) << "over the panel";
    EXPECT_GE(popover->frame.bottom(), panelArea().top() - 40) << "far from the panel";

    // Every way a user closes it: the panel takes no focus, the desktop does.
    const QRect panel = panelArea();
    const QPoint emptyPanel(panel.left() + panel.width() / 3, panel.center().y());
    const QRect point(0, 0, 1, 1);
    const struct {
        const char* way;
        std::function<bool()> close;
    } ways[] = {
        {"a click on the desktop", [&] { return clickTheDesktop(); }},
        {"a click on the panel", [&] { return m_screen->click(point.translated(emptyPanel), 1); }},
        {"a click on the icon", [&] { return m_screen->click(icon, 1); }},
        {"Escape",
         [&] {
             return m_desktop->run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Escape")})
                 .has_value();
         }},
    };
    for (const auto& [way, close] : ways) {
        SCOPED_TRACE(way);
        if (!waitForWindow(m_program->pid(), isPopover, 1s)) {
            ASSERT_TRUE(openPopover(icon)) << "the popover did not open again";
        }
        ASSERT_TRUE(close());
        EXPECT_TRUE(waitForNoWindow(m_program->pid(), isPopover)) << way << " left the popover open";
    }
}

// The welcome card of a first start is a hint, not a menu: each click while
// it shows goes where it was aimed. Each in a session of its own, as the card
// is a first start's.
class TheWelcomeCardOnPlasmaWayland : public OnPlasmaWayland {
protected:
    static bool isCard(const KWinWindow& window) { return window.frame.width() == ClickHintView::cardWidth; }

    // The program on a fresh store, its card up and its icon in the panel.
    QRect startOnAFreshStore()
    {
        startProgramInSession(false, {}, true);
        if (::testing::Test::HasFatalFailure())
            return {};
        EXPECT_TRUE(waitForWindow(m_program->pid(), isCard)) << "no welcome card on a first start";
        // The user reads the card while the icon comes up.
        const QRect icon = waitForIconOrShoot();
        EXPECT_FALSE(icon.isEmpty()) << "the icon did not show in the panel's tray";
        return icon;
    }
};

// The card asks for a left click on the icon; the first one opens the
// popover, and the card has done its job.
TEST_F(TheWelcomeCardOnPlasmaWayland, TheFirstLeftClickOnTheIconOpensThePopover)
{
    const QRect icon = startOnAFreshStore();
    ASSERT_FALSE(icon.isEmpty());
    ASSERT_TRUE(waitForWindow(m_program->pid(), isCard, 1s));
    // One click: the first is the one that must not be lost.
    ASSERT_TRUE(m_screen->click(icon, 1));
    const auto popover = waitForWindow(m_program->pid(), isPopover, 15s);
    if (!popover)
        shoot(QStringLiteral("card-first-click"));
    EXPECT_TRUE(popover) << "the first left click on the icon opened no popover";
    EXPECT_TRUE(waitForNoWindow(m_program->pid(), isCard)) << "the card stayed with the popover open";
}

// A click on another program's window (a Wayland one, as the session's
// programs are) presses its button.
TEST_F(TheWelcomeCardOnPlasmaWayland, AClickOnAnotherWindowsButtonPressesIt)
{
    ASSERT_FALSE(startOnAFreshStore().isEmpty());
    QProcessEnvironment wayland = m_plasma;
    wayland.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    auto other
        = m_desktop->start(QStringLiteral(E2E_BUTTON_WINDOW_PROGRAM), {QStringLiteral("Another window")}, wayland);
    const auto window = waitForWindow(other->pid(), [](const KWinWindow& w) { return w.frame.width() >= 200; });
    ASSERT_TRUE(window) << "the other window did not show";
    ASSERT_TRUE(waitForWindow(m_program->pid(), isCard, 1s)) << "the card closed before the click";
    // A spot of the button no other window lies over (the session's own,
    // such as System Settings, come up as they please).
    const QRect screen(QPoint(0, 0), m_desktop->screenSize());
    QList<QRect> others;
    for (const KWinWindow& w : kwinWindows(*m_desktop).value_or(QList<KWinWindow>())) {
        if (w.pid != other->pid() && w.frame != screen)
            others << w.frame;
    }
    std::optional<QPoint> spot;
    const QRect button = window->client.adjusted(10, 10, -10, -10);
    // From the bottom right: System Settings, which the shortcuts may bring
    // up late, opens at the top left.
    for (int y = button.bottom(); y >= button.top() && !spot; y -= 20) {
        for (int x = button.right(); x >= button.left() && !spot; x -= 20) {
            if (std::none_of(others.cbegin(), others.cend(), [&](const QRect& o) { return o.contains(x, y); }))
                spot = QPoint(x, y);
        }
    }
    ASSERT_TRUE(spot) << "the other window is covered: " << kwinWindowText(*window).toStdString();
    ASSERT_TRUE(m_screen->click(QRect(*spot, QSize(1, 1)), 1));
    const QString said = other->readLine(10s).value_or(QString());
    if (said.isEmpty())
        shoot(QStringLiteral("card-other-window"));
    EXPECT_EQ(said, QStringLiteral("clicked"))
        << "the click at " << spot->x() << "," << spot->y() << " did not press the other window's button";
}

// A Wayland client of its own choosing, with XWayland there or not: the
// compositor places its windows, but the popover opens, undecorated.
TEST_F(OnPlasmaWayland, AsAWaylandClientThePopoverOpensUndecoratedAndAClickElsewhereClosesIt)
{
    ASSERT_NO_FATAL_FAILURE(startProgramInSession(false, QStringLiteral("wayland")));
    const QRect icon = waitForIconOrShoot();
    ASSERT_FALSE(icon.isEmpty()) << "the icon did not show in the panel's tray";

    const auto popover = openPopover(icon);
    shoot(QStringLiteral("wayland-client-popover"));
    ASSERT_TRUE(popover) << "no popover on a left click at " << areaText(icon).toStdString();
    SCOPED_TRACE(kwinWindowText(*popover).toStdString());
    EXPECT_FALSE(popover->decorated()) << "the popover has a title bar";

    ASSERT_TRUE(clickTheDesktop());
    EXPECT_TRUE(waitForNoWindow(m_program->pid(), isPopover)) << "a click on the desktop left the popover open";
}

// Plasma heads its banner with the icon of the desktop entry the
// notification names: found, the program's icon shows there.
TEST_F(OnPlasmaWayland, ACompletionPopsUpUnderTheProgramsNameAndIconWithItsPicture)
{
    ASSERT_TRUE(seed(1));
    NotifyMonitor monitor(*m_desktop);
    ASSERT_TRUE(monitor.start()) << "dbus-monitor did not listen";
    PlasmaNotificationWatcher watcher(m_desktop->busAddress());
    ASSERT_TRUE(watcher.start()) << "Plasma's notification server took no watcher";
    const auto noPopup = [&] {
        return !waitForWindow(
            m_shell->pid(), [&](const KWinWindow& w) { return isShellPopup(w); }, 1s);
    };
    ASSERT_TRUE(waitUntil(noPopup, 30s)) << "the probe's popup stayed";
    ASSERT_NO_FATAL_FAILURE(startProgramInSession());
    ASSERT_TRUE(complete());
    ASSERT_TRUE(monitor.waitForNotifies(1));
    const auto popup = waitForWindow(m_shell->pid(), [&](const KWinWindow& w) { return isShellPopup(w); });
    shoot(QStringLiteral("notification"));
    EXPECT_TRUE(popup) << "no popup for the completion";

    const SeenNotify& notify = monitor.seen().front();
    EXPECT_EQ(notify.appName, u"Kelvane");
    EXPECT_EQ(notify.appIcon, u"com.morrowfen.Kelvane");
    EXPECT_EQ(notify.desktopEntry, u"com.morrowfen.Kelvane");
    EXPECT_TRUE(notify.hasImage) << "no picture of the program's own";

    ASSERT_TRUE(waitUntil([&] { return !watcher.shown().empty(); }, 15s)) << "Plasma showed no notification";
    const PlasmaNotificationWatcher::Shown shown = watcher.shown().front();
    EXPECT_EQ(shown.applicationName, u"Kelvane");
    EXPECT_EQ(shown.headerIcon, u"com.morrowfen.Kelvane") << "Plasma did not find the program's desktop entry";
}

// Plasma 6 shows the 22 px picture as it is on its light panel: every dot
// must come out alike, or the digits look speckled.
TEST_F(OnPlasmaWayland, TheTrayPictureShowsEveryDotAlike)
{
    ASSERT_NO_FATAL_FAILURE(startProgramInSession());
    QRect icon = waitForIconOrShoot();
    ASSERT_FALSE(icon.isEmpty()) << "the icon did not show in the panel's tray";
    // Plasma fades one picture into the next, and a fading one is found only
    // in part: read it once where it is and what it shows hold still.
    QImage picture;
    ASSERT_TRUE(waitUntil(
        [&] {
            const QRect found = waitForIcon(10s);
            const QImage now = m_panelShot.copy(m_iconInPanel);
            const bool still = !found.isEmpty() && found == icon && now == picture;
            icon = found;
            picture = now;
            return still;
        },
        60s))
        << "the tray picture never held still";
    picture.scaled(picture.size() * 8).save(QStringLiteral(E2E_OUTPUT_DIR "/plasma-wayland/tray-8x.png"));
    const double lighter = std::min(StandingOut::luminance(m_panelColor) + 0.2, 0.95);
    const auto sizes = platform::test::blobSizes(
        picture, [&](const QColor& pixel) { return StandingOut::luminance(pixel.rgba()) > lighter; });
    EXPECT_EQ(sizes.size(), 1u) << "dots of " << sizes.size() << " sizes";
}

TEST_F(OnPlasmaWayland, TheFloatingPanelStaysAboveOnEveryDesktopOffTheTaskManager)
{
    ASSERT_NO_FATAL_FAILURE(startProgramInSession(true));
    const auto notPopover = [](const KWinWindow& window) { return !isPopover(window); };
    ASSERT_TRUE(waitForWindow(m_program->pid(), notPopover)) << "no floating panel";
    // The window manager takes the hints the program repeats once it shows.
    const auto panel = settledWindow(m_program->pid(), notPopover, [](const KWinWindow& window) {
        return window.keepAbove && window.onAllDesktops && window.skipTaskbar && !window.decorated();
    });
    SCOPED_TRACE(kwinWindowText(panel).toStdString());
    EXPECT_TRUE(panel.keepAbove);
    EXPECT_TRUE(panel.onAllDesktops);
    EXPECT_TRUE(panel.skipTaskbar);
    EXPECT_FALSE(panel.decorated());
    shoot(QStringLiteral("floating-panel"));
}

TEST_F(OnPlasmaWayland, TheWidgetsStayBelowAtTheTopRightOnEveryDesktopOffTheTaskManager)
{
    const auto widgetProgram = m_desktop->start(QStringLiteral(KELVANE_WIDGET_PROGRAM), {}, programEnvironment());
    const auto any = [](const KWinWindow&) { return true; };
    ASSERT_TRUE(waitForWindow(widgetProgram->pid(), any)) << "no widget";
    const auto widget = settledWindow(widgetProgram->pid(), any, [](const KWinWindow& window) {
        return window.keepBelow && window.onAllDesktops && window.skipTaskbar && !window.decorated();
    });
    SCOPED_TRACE(kwinWindowText(widget).toStdString());
    EXPECT_TRUE(widget.keepBelow);
    EXPECT_TRUE(widget.onAllDesktops);
    EXPECT_TRUE(widget.skipTaskbar);
    EXPECT_FALSE(widget.decorated());
    const QSize screen = m_desktop->screenSize();
    EXPECT_GT(widget.frame.left(), screen.width() / 2) << "not at the right";
    EXPECT_LT(widget.frame.top(), screen.height() / 4) << "not at the top";
    shoot(QStringLiteral("widget"));
}

// With a Wayland window focused, whose keys an X client never sees: the
// shortcut comes through the desktop portal. Plasma 5.27's portal answers
// yet binds nothing: there the X server's keys serve, from an X window.
TEST_F(OnPlasmaWayland, TheShortcutReachesTheProgramFromAnotherProgramsWindow)
{
    const bool portalBinds = m_generation.version != QLatin1String("5");
    ASSERT_NO_FATAL_FAILURE(startProgramInSession());
    ASSERT_TRUE(waitForMode(TimerMode::Idle));
    const QString road = portalBinds ? QStringLiteral("through the desktop portal")
                                     : QStringLiteral("through the X server's raw key events");
    ASSERT_TRUE(waitUntil([&] { return m_desktop->programLog().contains(road); }, 30s))
        << "the shortcuts did not go " << road.toStdString();
    QProcessEnvironment other = m_plasma;
    other.insert(QStringLiteral("QT_QPA_PLATFORM"), portalBinds ? QStringLiteral("wayland") : QStringLiteral("xcb"));
    const auto recorder = m_desktop->start(QStringLiteral(KELVANE_KEY_RECORDER_HELPER), {}, other);
    const auto window = waitForWindow(recorder->pid(), [](const KWinWindow&) { return true; });
    ASSERT_TRUE(window) << "the other program's window did not show";
    ASSERT_TRUE(m_screen->click(QRect(window->frame.center(), QSize(1, 1)), 1));
    if (!portalBinds) {
        // X's keys reach the program only once an X window has the focus.
        const XConnection xwayland(m_plasma.value(QStringLiteral("DISPLAY")));
        ASSERT_TRUE(waitUntil(
            [&] {
                return xwayland.focusedPid() == recorder->pid()
                    || !m_screen->click(QRect(window->frame.center(), QSize(1, 1)), 1);
            },
            30s))
            << "the other program's window never took the focus";
        ASSERT_EQ(xwayland.focusedPid(), recorder->pid()) << "a click on the other program's window failed";
    }

    // The portal answers before the desktop has taken the keys: once more
    // while the timer has not moved.
    bool running = false;
    for (int attempt = 0; attempt < 2 && !running; ++attempt) {
        if (m_timer->mode() != TimerMode::Idle)
            break;
        ASSERT_TRUE(m_desktop->run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("ctrl+shift+t")}));
        running = waitForMode(TimerMode::Running, 10s);
    }
    shoot(QStringLiteral("shortcut"));
    EXPECT_TRUE(running) << "Control+Shift+T did not start the timer";
}

} // namespace
