// SPDX-License-Identifier: GPL-3.0-or-later
// The program on GNOME Shell 48's Wayland session with the AppIndicator
// extension, started as the session starts programs (no QT_QPA_PLATFORM).
// Each test runs inside a session of its own that tools/gnome48-session makes
// (ctest runs them through it); outside one they are skipped. The shell runs
// in unsafe mode: the tests read it and drive its pointer through its Eval
// method, and take its screenshots.
#include "GnomeShell.h"
#include "PanelHosts.h"
#include "StoredTimer.h"
#include "WithServices.h"

#include "TimerCoreKit/color/DisplayColor.h"

#include "support/WaitUntil.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRect>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <utility>

using namespace std::chrono_literals;
using platform::test::waitUntil;

namespace {

constexpr int primaryButton = GnomeShell::primaryButton;
constexpr int middleButton = GnomeShell::middleButton;
constexpr uint escapeKey = 0xff1b;
constexpr uint controlKey = 0xffe3;
constexpr uint shiftKey = 0xffe1;
constexpr uint tKey = 0x74;

double luminance(QRgb pixel)
{
    return DisplayColor::relativeLuminance(qRed(pixel) / 255.0, qGreen(pixel) / 255.0, qBlue(pixel) / 255.0);
}

class OnGnome48 : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariable("KELVANE_GNOME48_SESSION").isEmpty())
            GTEST_SKIP() << "not in a GNOME Shell 48 session: run through tools/gnome48-session";
        m_session = gnomeSessionEnvironment();
        m_shell = std::make_unique<GnomeShell>(m_session.value(QStringLiteral("DBUS_SESSION_BUS_ADDRESS")));
        ASSERT_TRUE(m_root.isValid());
        QDir().mkpath(m_root.filePath(QStringLiteral("config")));
        m_storePath = m_root.filePath(QStringLiteral("config/group.com.morrowfen.Kelvane.sqlite"));
        m_timer = std::make_unique<StoredTimer>(m_storePath);
        ASSERT_TRUE(m_shell->makeInput()) << "the shell's Eval does not answer: not in unsafe mode?";
        // The session's own first banners ("Logged in as a privileged user").
        m_shell->eval(QStringLiteral("Main.messageTray.getSources().forEach(s => s.destroy())"));
    }

    void TearDown() override
    {
        // The screen as the failure left it, before anything ends.
        if (HasFailure()) {
            const QString shot
                = QStringLiteral(E2E_OUTPUT_DIR "/gnome48-%1.png")
                      .arg(QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name()));
            QDir().mkpath(QStringLiteral(E2E_OUTPUT_DIR));
            if (m_shell)
                m_shell->screenshot(shot);
            std::cerr << "the screen: " << shot.toStdString() << "\n";
        }
        for (const auto& other : m_others) {
            other->terminate();
            if (!other->waitForFinished(10000))
                other->kill();
        }
        if (m_program) {
            m_program->terminate();
            if (!m_program->waitForFinished(10000))
                m_program->kill();
            m_program->waitForFinished(5000);
        }
        if (HasFailure()) {
            QFile log(m_root.filePath(QStringLiteral("program.log")));
            if (log.open(QIODevice::ReadOnly))
                std::cerr << "--- the program's log ---\n" << log.readAll().toStdString() << "---\n";
        }
    }

    // A paused countdown of `seconds` that ends with a notification.
    bool seed(double seconds)
    {
        if (!StoredTimer::seed(m_storePath, withservices::pausedCountdown(seconds)))
            return false;
        platform::UserDefaults::openFile(m_storePath)->setBool(SharedDefaultsKeys::completionShowNotification, true);
        return true;
    }

    // The program with a paused countdown, past its first-run card.
    void startPaused()
    {
        ASSERT_TRUE(seed(1500));
        platform::UserDefaults::openFile(m_storePath)
            ->setBool(QString(SharedDefaultsKeys::hasSeenClickHint.name), true);
        startProgram();
    }

    QProcessEnvironment programEnvironment() const
    {
        QProcessEnvironment environment = m_session;
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_root.filePath(QStringLiteral("config")));
        // A screen reader's view, for the card's words.
        environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        return environment;
    }

    void startProgram()
    {
        m_program = std::make_unique<QProcess>();
        m_program->setProcessEnvironment(programEnvironment());
        m_program->setStandardErrorFile(m_root.filePath(QStringLiteral("program.log")));
        m_program->start(QStringLiteral(KELVANE_PROGRAM), {});
        ASSERT_TRUE(m_program->waitForStarted(10000));
    }

    // Hands a link to the running program as a second launch does.
    bool sendLink(const QString& link) const
    {
        QProcess second;
        second.setProcessEnvironment(programEnvironment());
        second.start(QStringLiteral(KELVANE_PROGRAM), {link});
        return second.waitForFinished(30000) && second.exitCode() == 0;
    }

    bool waitForMode(TimerMode mode, std::chrono::milliseconds timeout = 15s)
    {
        return waitUntil([&] { return m_timer->mode() == mode; }, timeout);
    }

    std::pair<QString, QRect> waitForIndicator()
    {
        std::optional<std::pair<QString, QRect>> found;
        waitUntil([&] { return (found = m_shell->indicator()).has_value(); }, 60s);
        return found.value_or(std::pair<QString, QRect>());
    }

    // The screen reader's helper; its standard output, or none when it fails.
    std::optional<QString> runHelper(const QStringList& arguments) const
    {
        QProcess helper;
        helper.setProcessEnvironment(m_session);
        helper.start(QStringLiteral("/usr/bin/python3"),
                     QStringList{QStringLiteral(E2E_ACCESSIBLE_TREE_SCRIPT)} + arguments);
        if (!helper.waitForFinished(30000) || helper.exitCode() != 0)
            return std::nullopt;
        return QString::fromUtf8(helper.readAllStandardOutput());
    }

    // What a screen reader finds of the program, one JSON object a line.
    QStringList accessibleTree() const
    {
        return runHelper({QStringLiteral("tree"), QString::number(m_program->processId())})
            .value_or(QString())
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Another program's window, on the Wayland display or the X server,
    // once the shell shows it; its frame, or none.
    std::optional<QRect> showOtherWindow(const QString& backend, const QString& title)
    {
        auto window = std::make_unique<QProcess>();
        window->setProcessEnvironment(m_session);
        window->start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(E2E_PLAIN_WINDOW_SCRIPT), backend, title});
        if (!window->waitForStarted(10000))
            return std::nullopt;
        m_others.push_back(std::move(window));
        std::optional<QRect> frame;
        waitUntil([&] { return (frame = m_shell->frameOf(title)).has_value(); }, 30s);
        return frame;
    }

    // The controls' window: the program's one not kept below (what catches a
    // click on the desktop is).
    std::optional<GnomeShell::Window> controls(qint64 pid) const
    {
        for (const GnomeShell::Window& window : m_shell->windows(pid)) {
            if (!window.below)
                return window;
        }
        return std::nullopt;
    }

    std::string windowsText(qint64 pid) const
    {
        QStringList texts;
        for (const GnomeShell::Window& window : m_shell->windows(pid))
            texts << QStringLiteral("\"%1\" %2%3")
                         .arg(window.title, areaText(window.frame),
                              window.below ? QStringLiteral(" below") : QString());
        return texts.join(QStringLiteral("; ")).toStdString();
    }

    // A double click on the icon, as the extension passes it on: the
    // controls, with the focus.
    bool openControls(const QRect& icon)
    {
        const qint64 pid = m_program->processId();
        return m_shell->click(icon.center(), primaryButton, 2)
            && waitUntil([&] { return controls(pid) && m_shell->focusedPid() == pid; }, 15s);
    }

    QTemporaryDir m_root;
    QString m_storePath;
    std::unique_ptr<StoredTimer> m_timer;
    QProcessEnvironment m_session;
    std::unique_ptr<GnomeShell> m_shell;
    std::unique_ptr<QProcess> m_program;
    std::vector<std::unique_ptr<QProcess>> m_others;
};

// The bar is black in GNOME's light style too, while the application palette
// is light there: the digits are drawn light, in the full form (white dots)
// and in the compact one (the palette's text colour elsewhere), at the size
// the shell shows them. The zoomed pictures are left for a look.
TEST_F(OnGnome48, TheTrayPictureIsLightDigitsOnTheBlackBar)
{
    // Idle: a paused timer is drawn faded on purpose.
    TimerStateSnapshot idle;
    idle.mode = TimerMode::Idle;
    idle.duration = idle.remaining = 1500;
    ASSERT_TRUE(StoredTimer::seed(m_storePath, idle));
    for (const char* form : {"full", "compact"}) {
        SCOPED_TRACE(form);
        platform::UserDefaults::openFile(m_storePath)
            ->setString(QString(SharedDefaultsKeys::menuBarDisplayMode.name), QString::fromLatin1(form));
        startProgram();
        const auto indicator = waitForIndicator();
        QRect area = indicator.second;
        ASSERT_FALSE(indicator.first.isEmpty()) << "the icon never showed in the top bar";
        // The picture has come once the area holds more than the bar, and
        // stays as it is: the first ones are drawn before the store is read,
        // and the bar lays a new icon out (its place, its size) after it shows.
        const QString path = m_root.filePath(QStringLiteral("screen.png"));
        QImage icon;
        QImage before;
        std::vector<double> lit;
        const bool drawn = waitUntil(
            [&] {
                if (const auto now = m_shell->indicator())
                    area = now->second;
                before = std::exchange(icon, m_shell->screenshot(path).copy(area));
                lit.clear();
                for (int y = 0; y < icon.height(); ++y) {
                    for (int x = 0; x < icon.width(); ++x) {
                        if (const double l = luminance(icon.pixel(x, y)); l > 0.02)
                            lit.push_back(l);
                    }
                }
                return lit.size() > 20 && icon == before;
            },
            30s);
        ASSERT_TRUE(drawn) << "nothing drawn in the icon's area";
        icon.scaled(icon.size() * 8)
            .save(QStringLiteral(E2E_OUTPUT_DIR "/gnome48-tray-%1-x8.png").arg(QString::fromLatin1(form)));
        EXPECT_LT(luminance(icon.pixel(0, 0)), 0.02) << "the bar is not black";
        // Drawn light, the digits' strokes come out light grey to white even
        // as the shell scales them down; dark ones would vanish into the bar.
        std::sort(lit.begin(), lit.end());
        const double brightest = lit.back();
        const auto bright = std::count_if(lit.cbegin(), lit.cend(), [](double l) { return l > 0.3; });
        std::cerr << form << ": icon " << area.width() << "x" << area.height() << ", " << lit.size() << " pixels lit, "
                  << bright << " bright, the brightest " << brightest << "\n";
        EXPECT_GT(brightest, 0.6);
        EXPECT_GE(bright, 10);
        m_program->terminate();
        ASSERT_TRUE(m_program->waitForFinished(15000));
        ASSERT_TRUE(waitUntil([&] { return !m_shell->indicator(); }, 30s));
    }
}

// The extension opens the item's menu on a single click and passes on only a
// double click (the controls) and a middle click (start or stop); the
// first-run card says just that.
TEST_F(OnGnome48, TheCardSaysWhatEachClickDoesAndEachDoesIt)
{
    ASSERT_TRUE(seed(1500));
    startProgram();
    const auto indicator = waitForIndicator();
    const QString key = indicator.first;
    ASSERT_FALSE(key.isEmpty()) << "the icon never showed in the top bar";
    ASSERT_TRUE(waitForMode(TimerMode::Paused));

    // The card, as a screen reader reads it.
    const QString spoken = QStringLiteral(
        "Welcome to Kelvane. Click for the menu. Double-click for controls. Middle-click to start or stop.");
    QJsonObject card;
    QStringList tree;
    waitUntil(
        [&] {
            tree = accessibleTree();
            for (const QString& line : tree) {
                const QJsonObject object = QJsonDocument::fromJson(line.toUtf8()).object();
                if (object.value(QStringLiteral("name")).toString() == spoken)
                    card = object;
            }
            return !card.isEmpty();
        },
        60s);
    ASSERT_FALSE(card.isEmpty()) << "the card's words: " << tree.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(tree.join(QLatin1Char('\n')).contains(QStringLiteral("Left-click")));
    // "Got it", as a screen reader presses it.
    const qint64 pid = m_program->processId();
    ASSERT_TRUE(runHelper(
        {QStringLiteral("press"), QString::number(pid), card.value(QStringLiteral("role")).toString(), spoken}));
    ASSERT_TRUE(waitUntil([&] { return m_shell->windowTitles(pid).isEmpty(); }, 15s)) << "the card stays up";

    const QPoint icon = indicator.second.center();
    // A click: the menu, nothing else.
    ASSERT_TRUE(m_shell->click(icon, primaryButton));
    EXPECT_TRUE(waitUntil([&] { return m_shell->menuOpen(key); }, 15s)) << "a click did not open the menu";
    ASSERT_TRUE(m_shell->key(escapeKey));
    ASSERT_TRUE(waitUntil([&] { return !m_shell->menuOpen(key); }, 15s));
    EXPECT_EQ(m_timer->mode(), TimerMode::Paused);

    // A middle click: starts.
    ASSERT_TRUE(m_shell->click(icon, middleButton));
    EXPECT_TRUE(waitForMode(TimerMode::Running)) << "a middle click did not start the timer";

    // A double click: the controls, and no menu.
    ASSERT_TRUE(m_shell->click(icon, primaryButton, 2));
    EXPECT_TRUE(waitUntil([&] { return !m_shell->windowTitles(pid).isEmpty(); }, 15s))
        << "a double click opened no window";
    EXPECT_FALSE(m_shell->menuOpen(key));
}

// The first-run card closes on a click on the desktop, which takes no focus
// here.
TEST_F(OnGnome48, TheCardClosesOnAClickOnTheDesktop)
{
    ASSERT_TRUE(seed(1500));
    const QPoint desktop(40, 760);
    startProgram();
    const qint64 pid = m_program->processId();
    // The card: the program's one window not kept below.
    ASSERT_TRUE(waitUntil([&] { return controls(pid).has_value(); }, 60s)) << "no card on the first start";
    ASSERT_FALSE(controls(pid)->frame.contains(desktop));
    ASSERT_TRUE(waitUntil([&] { return m_shell->pidAt(desktop) == pid; }, 15s))
        << "nothing of the program's takes a click on the desktop";
    ASSERT_TRUE(m_shell->click(desktop, primaryButton));
    EXPECT_TRUE(waitUntil([&] { return m_shell->windows(pid).isEmpty(); }, 15s))
        << "the card stays open: " << m_shell->windowTitles(pid).join(QStringLiteral(", ")).toStdString();
}

// The extension never tells the icon's place: the controls open under the bar
// at the tray's end, undecorated and off the task list.
TEST_F(OnGnome48, TheControlsOpenUnderTheBarAtTheTraysEnd)
{
    ASSERT_NO_FATAL_FAILURE(startPaused());
    const auto indicator = waitForIndicator();
    ASSERT_FALSE(indicator.first.isEmpty()) << "the icon never showed in the top bar";
    const qint64 pid = m_program->processId();
    ASSERT_TRUE(m_shell->click(indicator.second.center(), primaryButton, 2));
    std::optional<GnomeShell::Window> shown;
    ASSERT_TRUE(waitUntil([&] { return (shown = controls(pid)).has_value(); }, 15s)) << "no popover";
    const GnomeShell::Window popover = *shown;
    SCOPED_TRACE(::testing::Message() << popover.frame.x() << "," << popover.frame.y() << " " << popover.frame.width()
                                      << "x" << popover.frame.height());
    EXPECT_GE(popover.frame.top(), indicator.second.bottom()) << "over the bar";
    EXPECT_LT(popover.frame.top(), indicator.second.bottom() + 40) << "far from the bar";
    EXPECT_GE(popover.frame.right(), indicator.second.left()) << "not at the tray's end";
    EXPECT_FALSE(popover.decorated);
    EXPECT_TRUE(popover.skipTaskbar);
}

// The controls close as a popup does: on a click on the desktop (which takes
// no focus here), on a click in another program's window, on Escape, and on
// a double click on the icon.
TEST_F(OnGnome48, TheControlsCloseOnAClickElsewhereOrEscape)
{
    ASSERT_NO_FATAL_FAILURE(startPaused());
    const auto indicator = waitForIndicator();
    ASSERT_FALSE(indicator.first.isEmpty()) << "the icon never showed in the top bar";
    const qint64 pid = m_program->processId();
    const auto other = showOtherWindow(QStringLiteral("wayland"), QStringLiteral("Another program"));
    ASSERT_TRUE(other) << "the other program's window never showed";
    // Bottom left: neither the other window nor the controls (under the bar
    // at the right).
    const QPoint desktop(40, 760);
    ASSERT_FALSE(other->contains(desktop));
    const QString screen = m_root.filePath(QStringLiteral("screen.png"));
    const QRgb bare = m_shell->screenshot(screen).pixel(desktop);

    // While they show, what catches a click on the desktop lies below every
    // window, out of sight, the task list and the overview.
    ASSERT_TRUE(openControls(indicator.second)) << "the controls did not open with the focus";
    const QStringList overview = m_shell->overviewWindows();
    for (const GnomeShell::Window& window : m_shell->windows(pid)) {
        if (window.frame == controls(pid)->frame)
            continue;
        SCOPED_TRACE(window.title.toStdString());
        EXPECT_TRUE(window.below);
        EXPECT_TRUE(window.skipTaskbar);
        EXPECT_FALSE(window.decorated);
        EXPECT_FALSE(overview.contains(window.title)) << "in the overview";
    }
    EXPECT_EQ(m_shell->screenshot(screen).pixel(desktop), bare) << "the desktop looks different under the controls";
    ASSERT_TRUE(m_shell->key(escapeKey));
    ASSERT_TRUE(waitUntil([&] { return m_shell->windows(pid).isEmpty(); }, 15s));

    const struct {
        const char* name;
        std::function<bool()> act;
    } ways[] = {
        {"a click on the desktop", [&] { return m_shell->click(desktop, primaryButton); }},
        {"a click in another program's window", [&] { return m_shell->click(other->center(), primaryButton); }},
        {"Escape", [&] { return m_shell->key(escapeKey); }},
        {"a double click on the icon", [&] { return m_shell->click(indicator.second.center(), primaryButton, 2); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        ASSERT_TRUE(openControls(indicator.second))
            << "the controls did not open with the focus: the program's windows "
            << m_shell->windowTitles(pid).join(QStringLiteral(", ")).toStdString() << ", the focus with "
            << m_shell->focusedPid();
        ASSERT_TRUE(waitUntil([&] { return m_shell->pidAt(desktop) == pid; }, 15s))
            << "nothing of the program's takes a click on the desktop; its windows: " << windowsText(pid)
            << ", the pointer's is " << m_shell->pidAt(desktop);
        ASSERT_TRUE(way.act());
        EXPECT_TRUE(waitUntil([&] { return m_shell->windows(pid).isEmpty(); }, 15s))
            << "the controls stay open: " << m_shell->windowTitles(pid).join(QStringLiteral(", ")).toStdString();
        // The icon's menu, should the clicks have opened it.
        m_shell->eval(QStringLiteral("Main.panel.statusArea['%1'].menu.close()").arg(indicator.first));
        ASSERT_TRUE(waitUntil([&] { return m_shell->windows(pid).isEmpty(); }, 15s));
    }
}

// The floating panel: above other windows, on every workspace, off the task
// list and the overview.
TEST_F(OnGnome48, TheFloatingPanelStaysAboveOnEveryWorkspace)
{
    ASSERT_TRUE(seed(1500));
    {
        const auto store = platform::UserDefaults::openFile(m_storePath);
        store->setBool(QString(SharedDefaultsKeys::hasSeenClickHint.name), true);
        store->setBool(QString(SharedDefaultsKeys::floatingDisplayEnabled.name), true);
    }
    startProgram();
    const qint64 pid = m_program->processId();
    QList<GnomeShell::Window> shown;
    const bool settled = waitUntil(
        [&] {
            shown = m_shell->windows(pid);
            return shown.size() == 1 && shown.first().above && shown.first().everyWorkspace
                && shown.first().skipTaskbar;
        },
        30s);
    ASSERT_FALSE(shown.isEmpty()) << "no floating panel";
    const GnomeShell::Window& panel = shown.first();
    EXPECT_TRUE(settled);
    EXPECT_TRUE(panel.above);
    EXPECT_TRUE(panel.everyWorkspace);
    EXPECT_TRUE(panel.skipTaskbar);
    EXPECT_FALSE(panel.decorated);
    EXPECT_FALSE(m_shell->overviewWindows().contains(panel.title)) << "in the overview";
}

// The desktop widgets: below other windows, on every workspace, off the task
// list and the overview.
TEST_F(OnGnome48, TheWidgetsStayBelowOffTheOverview)
{
    QProcess widgets;
    widgets.setProcessEnvironment(programEnvironment());
    widgets.setStandardErrorFile(m_root.filePath(QStringLiteral("widgets.log")));
    widgets.start(QStringLiteral(KELVANE_WIDGET_PROGRAM), {});
    ASSERT_TRUE(widgets.waitForStarted(10000));
    QList<GnomeShell::Window> shown;
    const bool settled = waitUntil(
        [&] {
            shown = m_shell->windows(widgets.processId());
            return !shown.isEmpty() && std::all_of(shown.cbegin(), shown.cend(), [](const GnomeShell::Window& w) {
                return w.below && w.everyWorkspace && w.skipTaskbar;
            });
        },
        30s);
    ASSERT_FALSE(shown.isEmpty()) << "no widget";
    EXPECT_TRUE(settled);
    const QStringList overview = m_shell->overviewWindows();
    for (const GnomeShell::Window& widget : shown) {
        SCOPED_TRACE(widget.title.toStdString());
        EXPECT_TRUE(widget.below);
        EXPECT_TRUE(widget.everyWorkspace);
        EXPECT_TRUE(widget.skipTaskbar);
        EXPECT_FALSE(widget.decorated);
        EXPECT_FALSE(overview.contains(widget.title)) << "in the overview";
    }
    widgets.terminate();
    if (!widgets.waitForFinished(10000))
        widgets.kill();
}

// Installed (its desktop entry where the portal looks), the program binds its
// shortcuts through the portal under its own id: GNOME asks the user once,
// and Control+Shift+T then reaches it while a Wayland window has the focus.
TEST_F(OnGnome48, InstalledTheShortcutReachesItFromAWaylandWindow)
{
    // Debian 12's portal has no registry: a program outside a sandbox gets no
    // id there, and its shortcuts come from X's keys alone.
    const QDBusMessage introspection
        = m_shell->bus().call(QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.portal.Desktop"),
                                                             QStringLiteral("/org/freedesktop/portal/desktop"),
                                                             QStringLiteral("org.freedesktop.DBus.Introspectable"),
                                                             QStringLiteral("Introspect")),
                              QDBus::Block, 30000);
    if (!introspection.arguments().value(0).toString().contains(QStringLiteral("org.freedesktop.host.portal.Registry")))
        GTEST_SKIP() << "the desktop portal has no registry for the program's id";
    // The user's own applications folder stands for the system's.
    const QString applications = m_session.value(QStringLiteral("XDG_DATA_HOME")) + QStringLiteral("/applications");
    ASSERT_TRUE(QDir().mkpath(applications));
    const QString entry = applications + QStringLiteral("/com.morrowfen.Kelvane.desktop");
    // As installed, but for where the program is: an entry whose program is
    // not found counts as no entry.
    QFile packaged(QStringLiteral(E2E_PACKAGING_DIR "/com.morrowfen.Kelvane.desktop"));
    ASSERT_TRUE(packaged.open(QIODevice::ReadOnly));
    QFile installed(entry);
    ASSERT_TRUE(installed.open(QIODevice::WriteOnly | QIODevice::Truncate));
    installed.write(packaged.readAll().replace("Exec=kelvane ", "Exec=" KELVANE_PROGRAM " "));
    installed.close();
    // The portal reads the folder as it changes: once it takes the id from
    // a connection of its own, it takes the program's too.
    const bool known = waitUntil(
        [&] {
            const QString name = QStringLiteral("registry-probe");
            QDBusConnection probe
                = QDBusConnection::connectToBus(m_session.value(QStringLiteral("DBUS_SESSION_BUS_ADDRESS")), name);
            QDBusMessage call = QDBusMessage::createMethodCall(
                QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"),
                QStringLiteral("org.freedesktop.host.portal.Registry"), QStringLiteral("Register"));
            call << QStringLiteral("com.morrowfen.Kelvane") << QVariantMap();
            const bool taken = probe.call(call, QDBus::Block, 10000).type() == QDBusMessage::ReplyMessage;
            QDBusConnection::disconnectFromBus(name);
            return taken;
        },
        30s);
    ASSERT_TRUE(known) << "the portal never found the desktop entry";

    ASSERT_NO_FATAL_FAILURE(startPaused());
    ASSERT_TRUE(waitForMode(TimerMode::Paused));
    // GNOME's own dialog: "Add Keyboard Shortcuts", its Add button at the
    // top right.
    std::optional<QRect> dialog;
    ASSERT_TRUE(waitUntil(
        [&] { return (dialog = m_shell->frameOf(QStringLiteral("Add Keyboard Shortcuts"))).has_value(); }, 60s))
        << "GNOME never asked for the shortcuts";
    // It settles and takes clicks a little after it shows: click until it goes.
    const bool added = waitUntil(
        [&] {
            dialog = m_shell->frameOf(QStringLiteral("Add Keyboard Shortcuts"));
            return !dialog
                || (m_shell->click(QPoint(dialog->right() - 40, dialog->top() + 23), primaryButton)
                    && waitUntil([&] { return !m_shell->frameOf(QStringLiteral("Add Keyboard Shortcuts")); }, 2s));
        },
        30s);
    ASSERT_TRUE(added) << "the dialog stays up";

    ASSERT_TRUE(showOtherWindow(QStringLiteral("wayland"), QStringLiteral("Another program")));
    const qint64 other = m_others.back()->processId();
    ASSERT_TRUE(waitUntil([&] { return m_shell->focusedPid() == other; }, 15s)) << "the other window has no focus";
    ASSERT_TRUE(m_shell->chord({controlKey, shiftKey}, tKey));
    EXPECT_TRUE(waitForMode(TimerMode::Running)) << "Control+Shift+T did not reach the program";
    EXPECT_EQ(m_shell->focusedPid(), other);

    // A later start: GNOME keeps them, and asks nothing.
    m_program->terminate();
    ASSERT_TRUE(m_program->waitForFinished(15000));
    startProgram();
    QFile log(m_root.filePath(QStringLiteral("program.log")));
    ASSERT_TRUE(waitUntil(
        [&] {
            log.close();
            return log.open(QIODevice::ReadOnly)
                && log.readAll().contains("global shortcuts through the desktop portal");
        },
        60s))
        << "the portal did not take them again";
    EXPECT_FALSE(m_shell->frameOf(QStringLiteral("Add Keyboard Shortcuts"))) << "GNOME asked again";
    ASSERT_TRUE(waitUntil([&] { return m_shell->focusedPid() == other; }, 15s)) << "the other window has no focus";
    ASSERT_TRUE(m_shell->chord({controlKey, shiftKey}, tKey));
    EXPECT_TRUE(waitForMode(TimerMode::Paused)) << "Control+Shift+T did not reach the program after a restart";
}

// Run from the build folder the portal does not know the program and GNOME's
// refuses its shortcuts: the program says so and takes them from the X
// server's keys, which see the keys typed in an X window.
TEST_F(OnGnome48, FromTheBuildFolderTheShortcutWorksInXWindows)
{
    ASSERT_NO_FATAL_FAILURE(startPaused());
    ASSERT_TRUE(waitForMode(TimerMode::Paused));
    QFile log(m_root.filePath(QStringLiteral("program.log")));
    const QByteArray fallback = "global shortcuts only while a window of the X server has the focus";
    ASSERT_TRUE(waitUntil(
        [&] {
            log.close();
            return log.open(QIODevice::ReadOnly) && log.readAll().contains(fallback);
        },
        60s))
        << "the program never said where its shortcuts come from";

    ASSERT_TRUE(showOtherWindow(QStringLiteral("x11"), QStringLiteral("An X program")));
    const qint64 other = m_others.back()->processId();
    ASSERT_TRUE(waitUntil([&] { return m_shell->focusedPid() == other; }, 15s)) << "the other window has no focus";
    ASSERT_TRUE(m_shell->chord({controlKey, shiftKey}, tKey));
    EXPECT_TRUE(waitForMode(TimerMode::Running)) << "Control+Shift+T did not reach the program";
}

// Run from the build folder, with one of its windows up (the first-run card):
// the completion's banner is titled with the program's name and shows its
// picture.
TEST_F(OnGnome48, TheBannerIsTitledWithTheProgramsName)
{
    ASSERT_TRUE(seed(1));
    startProgram();
    ASSERT_FALSE(waitForIndicator().first.isEmpty()) << "the icon never showed in the top bar";
    ASSERT_TRUE(waitUntil([&] { return !m_shell->windowTitles(m_program->processId()).isEmpty(); }, 30s))
        << "no window of the program (the card) is up";
    ASSERT_TRUE(waitForMode(TimerMode::Paused));
    ASSERT_TRUE(sendLink(QStringLiteral("kelvane://timer/start")));
    ASSERT_TRUE(waitForMode(TimerMode::Completed));
    QStringList titles;
    EXPECT_TRUE(waitUntil([&] { return !(titles = m_shell->notificationTitles()).isEmpty(); }, 30s)) << "no banner";
    EXPECT_EQ(titles.join(QStringLiteral(", ")).toStdString(), "Kelvane");
    // The picture the program sends, as the banner's own; a click on it
    // closes it and opens nothing, as on X11 (the notification has no action).
    EXPECT_EQ(
        m_shell->json(QStringLiteral("Main.messageTray.getSources()[0]?.notifications[0]?.gicon?.constructor?.name"))
            .toString()
            .toStdString(),
        "GdkPixbuf_Pixbuf")
        << "no picture";
    const qint64 pid = m_program->processId();
    const QStringList windows = m_shell->windowTitles(pid);
    const QJsonArray banner
        = m_shell
              ->json(QStringLiteral("(() => { const b = Main.messageTray._banner; if (!b) return [];"
                                    " const [x, y] = b.get_transformed_position();"
                                    " const [w, h] = b.get_transformed_size();"
                                    " return [Math.round(x + w / 2), Math.round(y + h / 2)]; })()"))
              .toArray();
    ASSERT_EQ(banner.size(), 2) << "the banner is not up";
    // It takes clicks a little after it shows: click until it goes.
    EXPECT_TRUE(waitUntil(
        [&] {
            return m_shell->click(QPoint(banner.at(0).toInt(), banner.at(1).toInt()), primaryButton)
                && waitUntil([&] { return m_shell->notificationTitles().isEmpty(); }, 2s);
        },
        30s))
        << "the banner stays";
    EXPECT_EQ(m_shell->windowTitles(pid), windows);
    EXPECT_EQ(m_timer->mode(), TimerMode::Completed);
}

} // namespace

namespace {

// The first-run card is a hint: a click on another program's button (a
// Wayland window, as GNOME's programs are) presses it, and closes the card.
// The other windows are up before the card, as a user's are at login.
TEST_F(OnGnome48, AClickOnAnotherWindowsButtonPressesItAndClosesTheCard)
{
    ASSERT_TRUE(seed(1500));
    QProcess other;
    QProcessEnvironment wayland = m_session;
    wayland.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    other.setProcessEnvironment(wayland);
    other.start(QStringLiteral(E2E_BUTTON_WINDOW_PROGRAM), {QStringLiteral("Another window")});
    ASSERT_TRUE(other.waitForStarted(10000));
    std::optional<QRect> frame;
    ASSERT_TRUE(
        waitUntil([&] { return (frame = m_shell->frameOf(QStringLiteral("Another window"))).has_value(); }, 30s))
        << "the other window did not show";
    // The window the user was in last, an X one: the card sees the click
    // into a Wayland window as the X server's active window going from it.
    // (From one Wayland window into another nothing tells an X client.)
    const std::optional<QRect> last = showOtherWindow(QStringLiteral("x11"), QStringLiteral("Last window"));
    ASSERT_TRUE(last);
    frame = m_shell->frameOf(QStringLiteral("Another window"));
    ASSERT_TRUE(frame);

    startProgram();
    const qint64 pid = m_program->processId();
    ASSERT_TRUE(waitUntil([&] { return controls(pid).has_value(); }, 60s)) << "no card on the first start";
    // Up, it waits for the user: nothing closes it within two seconds (a
    // fixed time is the point here).
    ASSERT_FALSE(waitUntil([&] { return !controls(pid); }, 2s)) << "the card closed by itself";
    // A spot of the button that neither the card nor the last window covers.
    const QRect card = controls(pid)->frame;
    const QRect inner = frame->adjusted(20, 40, -20, -20);
    // Where the shell placed the last window by now.
    const QRect lastPlaced = m_shell->frameOf(QStringLiteral("Last window")).value_or(*last);
    std::optional<QPoint> target;
    for (const QPoint spot :
         {inner.bottomLeft(), inner.topLeft(), inner.bottomRight(), inner.topRight(), inner.center()}) {
        if (!target && !card.contains(spot) && !lastPlaced.contains(spot))
            target = spot;
    }
    ASSERT_TRUE(target) << "the other window is covered: " << areaText(*frame).toStdString();
    ASSERT_TRUE(m_shell->click(*target, primaryButton));
    EXPECT_TRUE(waitUntil([&] { return other.canReadLine() || other.waitForReadyRead(100); }, 10s)
                && other.readLine().trimmed() == "clicked")
        << "the click at " << target->x() << "," << target->y() << " did not press the button of the window at "
        << areaText(*frame).toStdString() << "; the last window at " << areaText(lastPlaced).toStdString()
        << ", the card at " << areaText(card).toStdString();
    EXPECT_TRUE(waitUntil([&] { return !controls(pid); }, 15s)) << "the card stays: " << windowsText(pid);
    other.kill();
    other.waitForFinished(5000);
}

// The extension goes away and comes back: turned off and on, and with the
// lock screen (it has no entry for that session mode). As it comes back it
// scans the bus for items while the program registers its own again; the
// bar must show one icon however often that happens.
class TheIconAfterTheExtensionComesBack : public OnGnome48, public ::testing::WithParamInterface<const char*> { };

TEST_P(TheIconAfterTheExtensionComesBack, ShowsOnce)
{
    const bool lock = QLatin1String(GetParam()) == QLatin1String("lock");
    ASSERT_NO_FATAL_FAILURE(startPaused());
    ASSERT_FALSE(waitForIndicator().first.isEmpty()) << "the icon never showed in the top bar";
    // The program's connection: the owner of the one item the watcher lists.
    QString owner;
    ASSERT_TRUE(waitUntil(
        [&] {
            const QStringList items = watcherItems(m_shell->bus());
            owner = items.size() == 1 ? watcherItemOwner(m_shell->bus(), items.first()) : QString();
            return !owner.isEmpty();
        },
        30s))
        << "the watcher does not list the program's item alone";

    constexpr int cycles = 10;
    for (int cycle = 1; cycle <= cycles; ++cycle) {
        SCOPED_TRACE(cycle);
        ASSERT_TRUE(lock ? m_shell->setLocked(true) : m_shell->setIndicatorsEnabled(false));
        ASSERT_TRUE(waitUntil([&] { return m_shell->indicators().isEmpty(); }, 30s)) << "the icon stayed";
        ASSERT_TRUE(lock ? m_shell->setLocked(false) : m_shell->setIndicatorsEnabled(true));
        ASSERT_TRUE(waitUntil([&] { return !m_shell->indicators().isEmpty(); }, 60s)) << "the icon never came back";
        ASSERT_TRUE(waitUntil([&] { return !watcherItemsOf(m_shell->bus(), owner).isEmpty(); }, 30s))
            << "the watcher does not list the program's item";
        // The extension's scan and the program's registration end a moment
        // apart: a second icon has these 3 s to show (a fixed time, as no
        // second icon is what is checked).
        waitUntil([&] { return m_shell->indicators().size() > 1; }, 3s);
        const auto shown = m_shell->indicators();
        // Each icon, with the process behind it.
        QStringList keys;
        for (const auto& [key, area] : shown) {
            const QString item = key.mid(key.indexOf(QLatin1Char('-')) + 1);
            const uint pid = m_shell->bus().interface()->servicePid(watcherItemOwner(m_shell->bus(), item)).value();
            keys << QStringLiteral("%1 (process %2%3)")
                        .arg(key)
                        .arg(pid)
                        .arg(pid == m_program->processId() ? QStringLiteral(", the program") : QString());
        }
        EXPECT_EQ(shown.size(), 1) << "the icons: " << keys.join(QStringLiteral(", ")).toStdString()
                                   << "; the watcher lists "
                                   << watcherItemsOf(m_shell->bus(), owner).join(QStringLiteral(", ")).toStdString();
        if (shown.size() != 1)
            break;
    }
    EXPECT_EQ(m_timer->mode(), TimerMode::Paused);
}

INSTANTIATE_TEST_SUITE_P(Ways, TheIconAfterTheExtensionComesBack, ::testing::Values("extension", "lock"));

// The icon's menu names each action once, and offers "Reset" where a reset
// does something: beside "Resume" while paused, alone once the countdown has
// finished.
TEST_F(OnGnome48, TheMenuOffersResetOnceEnabledWhereItDoesSomething)
{
    ASSERT_TRUE(seed(1));
    platform::UserDefaults::openFile(m_storePath)->setBool(QString(SharedDefaultsKeys::hasSeenClickHint.name), true);
    startProgram();
    const auto indicator = waitForIndicator();
    ASSERT_FALSE(indicator.first.isEmpty()) << "the icon never showed in the top bar";
    ASSERT_TRUE(waitForMode(TimerMode::Paused));
    // The menu's entries once it is open and shows `expected` (or as it
    // stands when it does not in time), closed again after.
    const auto entriesShown = [&](const std::string& expected) {
        std::string shown;
        EXPECT_TRUE(m_shell->click(indicator.second.center(), primaryButton));
        waitUntil(
            [&] {
                QStringList texts;
                for (const auto& [label, enabled] : m_shell->menuEntries(indicator.first))
                    texts << label + (enabled ? QString() : QStringLiteral(" (greyed)"));
                shown = texts.join(QStringLiteral(", ")).toStdString();
                return m_shell->menuOpen(indicator.first) && shown == expected;
            },
            15s);
        m_shell->key(escapeKey);
        EXPECT_TRUE(waitUntil([&] { return !m_shell->menuOpen(indicator.first); }, 15s));
        return shown;
    };
    const std::string paused = "Resume, Reset, Open Kelvane, Settings…, Quit Kelvane";
    EXPECT_EQ(entriesShown(paused), paused);

    ASSERT_TRUE(sendLink(QStringLiteral("kelvane://timer/start")));
    ASSERT_TRUE(waitForMode(TimerMode::Completed));
    const std::string completed = "Reset, Open Kelvane, Settings…, Quit Kelvane";
    EXPECT_EQ(entriesShown(completed), completed);
}

} // namespace
