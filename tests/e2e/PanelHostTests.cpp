// SPDX-License-Identifier: GPL-3.0-or-later
// The program on the tray hosts Linux users have, each started by the test
// as its users run it: the icon shows in the panel, a right click (or, where
// the host shows the item's menu instead, that menu's first entry) starts the
// timer, the icon reads on a light and a dark panel, a left click opens the
// popover at the icon along a top and a bottom panel, and a panel started
// after the program takes the icon from the strip.
#include "EndToEndFixture.h"
#include "PanelHosts.h"
#include "StandingOut.h"

#include "Kelvane/status/ClickHintView.h"
#include "Kelvane/status/ClickHintWords.h"

#include <QDir>
#include <QLabel>

#include <cstdlib>
#include <iostream>

using namespace std::chrono_literals;
using platform::test::holdFor;
using platform::test::waitUntil;
using Edge = PanelHost::Edge;
using Shade = PanelHost::Shade;

namespace {

const char* edgeName(Edge edge)
{
    return edge == Edge::Top ? "top" : "bottom";
}

class OnPanel : public OnDesktop<TestDesktop::Tray::None>, public ::testing::WithParamInterface<PanelHost> {
protected:
    QStringList moreTools() const override { return GetParam().tools + QStringList{QStringLiteral("import")}; }

    void startPanel(Edge edge = Edge::Top, Shade shade = Shade::Dark)
    {
        const QString failure = ::startPanel(*m_desktop, GetParam(), edge, shade);
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        m_edge = edge;
    }

    // The panel's widest viewable window.
    QString panelWindow() const
    {
        QString widest;
        int width = 0;
        for (const QString& window :
             m_screen->search({QStringLiteral("--onlyvisible"), QStringLiteral("--class"), GetParam().windowClass})) {
            const auto state = m_screen->state(window);
            if (state && state->viewable && state->geometry.width() > width) {
                width = state->geometry.width();
                widest = window;
            }
        }
        return widest;
    }

    // Where the icon shows in the panel, in root coordinates; empty when it
    // does not within `timeout`. XEmbed icons are the program's own window;
    // a StatusNotifierItem is drawn by the panel, the only thing on it.
    QRect waitForIcon(std::chrono::milliseconds timeout = 15s)
    {
        QRect area;
        waitUntil(
            [&] {
                if (!GetParam().statusNotifier) {
                    const QStringList icons = m_screen->programWindows(GetParam().windowClass);
                    const auto state = icons.isEmpty() ? std::nullopt : m_screen->state(icons.first());
                    area = state && state->viewable ? state->geometry : QRect();
                    return !area.isEmpty();
                }
                m_lastLook = QStringLiteral("not registered with the watcher");
                if (!itemRegisteredWithWatcher(*m_desktop))
                    return false;
                const QString panel = panelWindow();
                const std::optional<WindowState> state = panel.isEmpty() ? std::nullopt : m_screen->state(panel);
                const QRect frame = state ? state->geometry : QRect();
                m_lastLook = QStringLiteral("no panel window");
                if (frame.isEmpty())
                    return false;
                const QRect drawn
                    = StandingOut::area(m_screen->capture(panel, m_desktop->path(QStringLiteral("panel.png"))));
                area = drawn.isEmpty() ? QRect() : drawn.translated(frame.topLeft());
                m_lastLook = QStringLiteral("drawn at %1,%2 %3x%4 in the panel at %5,%6 %7x%8")
                                 .arg(drawn.x())
                                 .arg(drawn.y())
                                 .arg(drawn.width())
                                 .arg(drawn.height())
                                 .arg(frame.x())
                                 .arg(frame.y())
                                 .arg(frame.width())
                                 .arg(frame.height());
                return area.width() >= 8 && area.height() >= 8;
            },
            timeout);
        return area;
    }

    // The icon's contrast against the panel around it, as a user sees it.
    double iconContrast(const QRect& icon, const char* shade)
    {
        const QImage screen = m_screen->capture(QStringLiteral("root"), m_desktop->path(QStringLiteral("screen.png")));
        const QRgb panel = StandingOut::background(screen.copy(icon.adjusted(-3, -3, 3, 3) & screen.rect()));
        const double contrast = StandingOut::contrast(screen, icon, panel);
        std::cout << GetParam().program.toStdString() << ", " << shade << " panel: the icon's contrast " << contrast
                  << ":1\n";
        return contrast;
    }

    // Writes what the panel shows to the screens folder.
    void shoot(const QString& name)
    {
        QDir().mkpath(QStringLiteral(E2E_OUTPUT_DIR "/hosts"));
        const QString panel = panelWindow();
        if (!panel.isEmpty())
            m_screen->capture(panel, QStringLiteral(E2E_OUTPUT_DIR "/hosts/%1-%2.png").arg(GetParam().program, name));
    }

    QStringList topLevelWindows() const
    {
        return m_screen->search({QStringLiteral("--onlyvisible"), QStringLiteral("--maxdepth"), QStringLiteral("1"),
                                 QStringLiteral("--name"), QString()});
    }

    QString waitForHint()
    {
        return waitForOwnWindow(*m_screen, isClickHint,
                                m_screen->search({QStringLiteral("--class"), GetParam().windowClass}), 10s);
    }
    QString waitForPopover()
    {
        return waitForOwnWindow(
            *m_screen, [](const QRect& area) { return !isClickHint(area); },
            m_screen->search({QStringLiteral("--class"), GetParam().windowClass}), 10s);
    }

    // A right click on the icon; where the host shows the item's menu, its
    // first entry.
    void rightClick(const QRect& icon)
    {
        const QStringList before = topLevelWindows();
        ASSERT_TRUE(m_screen->click(icon, 3));
        if (!GetParam().statusNotifier)
            return;
        // The host's menu is a window of its own.
        QString menu;
        const bool menuShown = waitUntil(
            [&] {
                for (const QString& window : topLevelWindows()) {
                    if (!before.contains(window))
                        menu = window;
                }
                return !menu.isEmpty();
            },
            5s);
        ASSERT_TRUE(menuShown) << "no menu on a right click";
        m_screen->waitForDrawn(menu);
        // A menu grabs the keyboard as it shows, but nothing a test can read
        // tells when: a drawn menu has not always taken it yet.
        holdFor(300ms, "the drawn menu takes the keyboard, which no window property shows");
        ASSERT_TRUE(m_desktop->run(QStringLiteral("xdotool"),
                                   {QStringLiteral("key"), QStringLiteral("Down"), QStringLiteral("Return")}));
    }

    // A light panel along `edge` and the program on a fresh store: the welcome
    // card comes up, and the clicks must go past it. Sets `icon`; the card.
    QString startOnAFreshStore(Edge edge, QRect& icon)
    {
        startPanel(edge, Shade::Light);
        if (::testing::Test::HasFatalFailure())
            return {};
        startProgram();
        const QString hint = waitForHint();
        EXPECT_FALSE(hint.isEmpty()) << "no welcome card on the first start";
        icon = waitForIcon();
        EXPECT_FALSE(icon.isEmpty()) << "no icon in " << GetParam().program.toStdString() << ": "
                                     << m_lastLook.toStdString();
        return hint;
    }

    // The popover at `placed` opened next to the icon, on the screen side of the panel.
    void expectAtTheIcon(const QRect& placed, const QRect& icon) const
    {
        const QSize screen = m_desktop->screenSize();
        SCOPED_TRACE(QStringLiteral("icon at %1, popover at %2").arg(areaText(icon), areaText(placed)).toStdString());
        // An icon at the screen's edge: the popover keeps a margin off the edge.
        EXPECT_LE(placed.left(), std::max(icon.center().x(), 16)) << "the popover is not above or below the icon";
        EXPECT_GE(placed.right(), icon.center().x()) << "the popover is not above or below the icon";
        if (m_edge == Edge::Top)
            EXPECT_LE(placed.top(), panelHeight + 40) << "the popover is far from a top panel";
        else
            EXPECT_GE(placed.bottom(), screen.height() - panelHeight - 40) << "the popover is far from a bottom panel";
    }

    Edge m_edge = Edge::Top;
    // What the last look for a panel-drawn icon saw.
    QString m_lastLook;
};

TEST_P(OnPanel, TheIconShowsAndTheFirstRightClickStartsTheTimer)
{
    QRect icon;
    startOnAFreshStore(Edge::Top, icon);
    ASSERT_FALSE(icon.isEmpty());
    EXPECT_LE(icon.height(), panelHeight);
    EXPECT_LE(icon.top(), panelHeight) << "not in the panel at the top";
    ASSERT_TRUE(waitForMode(TimerMode::Idle)) << "no idle timer stored at start";
    shoot(QStringLiteral("light"));
    EXPECT_GE(iconContrast(icon, "light"), 3.0) << "the icon does not read on a light panel";

    rightClick(icon);
    EXPECT_TRUE(waitForMode(TimerMode::Running)) << "the first right click did not start the timer";
}

TEST_P(OnPanel, ALeftClickOpensThePopoverAtTheIcon)
{
    // The welcome card is the first start's, and out of the way here.
    ASSERT_TRUE(StoredTimer::markClickHintSeen(m_desktop->storePath()));
    for (const Edge edge : {Edge::Top, Edge::Bottom}) {
        SCOPED_TRACE(edgeName(edge));
        if (edge == Edge::Bottom) {
            m_program.reset();
            m_desktop->killService(QStringLiteral("panel"));
            m_desktop->killService(QStringLiteral("xfconfd"));
        }
        ASSERT_NO_FATAL_FAILURE(startPanel(edge, Shade::Dark));
        startProgram();
        const QRect icon = waitForIcon();
        ASSERT_FALSE(icon.isEmpty()) << "no icon in " << GetParam().program.toStdString() << ": "
                                     << m_lastLook.toStdString();
        shoot(QStringLiteral("dark-%1").arg(QLatin1String(edgeName(edge))));
        EXPECT_GE(iconContrast(icon, "dark"), 3.0) << "the icon does not read on a dark panel";

        ASSERT_TRUE(m_screen->click(icon, 1));
        const QString popover = waitForPopover();
        ASSERT_FALSE(popover.isEmpty()) << "no popover on a left click";
        const auto placed = m_screen->waitForStill(popover);
        ASSERT_TRUE(placed);
        ASSERT_NO_FATAL_FAILURE(expectAtTheIcon(*placed, icon));
    }
}

TEST_P(OnPanel, OnAFreshStoreTheFirstLeftClickOpensThePopoverAtTheIcon)
{
    QRect icon;
    const QString hint = startOnAFreshStore(Edge::Bottom, icon);
    ASSERT_FALSE(icon.isEmpty());
    // The card shows by the icon, above the bottom panel.
    const auto card = m_screen->waitForStill(hint);
    ASSERT_TRUE(card);
    EXPECT_GE(card->bottom(), m_desktop->screenSize().height() - panelHeight - 40)
        << "the welcome card is far from the icon";

    ASSERT_TRUE(m_screen->click(icon, 1));
    const QString popover = waitForPopover();
    ASSERT_FALSE(popover.isEmpty()) << "the first left click opened no popover";
    const auto placed = m_screen->waitForStill(popover);
    ASSERT_TRUE(placed);
    ASSERT_NO_FATAL_FAILURE(expectAtTheIcon(*placed, icon));
}

// The card asks for a click and takes none: a click anywhere else closes it,
// and still does what it was aimed at.
TEST_P(OnPanel, TheWelcomeCardClosesOnAClickOnTheDesktopOnAnotherWindowOrOnTheIcon)
{
    ASSERT_NO_FATAL_FAILURE(startPanel(Edge::Top, Shade::Light));
    const QSize screen = m_desktop->screenSize();
    for (const char* where : {"the desktop", "another window", "the icon"}) {
        SCOPED_TRACE(where);
        m_program.reset();
        ASSERT_TRUE(StoredTimer::markClickHintSeen(m_desktop->storePath(), false));
        startProgram();
        const QString hint = waitForHint();
        ASSERT_FALSE(hint.isEmpty()) << "no welcome card";
        const QRect icon = waitForIcon();
        ASSERT_FALSE(icon.isEmpty()) << "no icon: " << m_lastLook.toStdString();
        const std::optional<QRect> card = m_screen->waitForStill(hint);
        ASSERT_TRUE(card);
        ASSERT_TRUE(waitForMode(TimerMode::Idle));

        const QString w(QString::fromLatin1(where));
        std::unique_ptr<DesktopProcess> other;
        if (w == u"the desktop") {
            ASSERT_TRUE(m_screen->click(QRect(screen.width() / 2, screen.height() * 2 / 3, 2, 2), 1));
        } else if (w == u"another window") {
            other = m_desktop->start(
                QStringLiteral("xmessage"),
                {QStringLiteral("-geometry"), QStringLiteral("300x120+100+400"), QStringLiteral("Another window")});
            const QStringList found = m_screen->waitForWindows(
                {QStringLiteral("--onlyvisible"), QStringLiteral("--classname"), QStringLiteral("^xmessage$")}, 10s);
            ASSERT_FALSE(found.isEmpty());
            const std::optional<QRect> shown = m_screen->waitForStill(found.first());
            ASSERT_TRUE(shown);
            EXPECT_FALSE(waitForHidden(*m_screen, hint, 1s)) << "a window that came up closed the card";
            ASSERT_TRUE(m_screen->click(QRect(shown->center(), QSize(2, 2)), 1));
            EXPECT_TRUE(waitUntil(
                [&] {
                    return m_desktop->run(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")})
                               .value_or(QString())
                               .trimmed()
                        == found.first();
                },
                5s))
                << "the click did not reach the window";
        } else {
            rightClick(icon);
            EXPECT_TRUE(waitForMode(TimerMode::Running)) << "the right click did not start the timer";
        }
        EXPECT_TRUE(waitForHidden(*m_screen, hint, 5s)) << "the card stayed after a click on " << where;
    }
}

// Where the second line's words end in a card of `scheme`, and the band its
// row takes, laid out here the way the program lays it out.
std::pair<int, QRect> secondLineEnd(platform::ClickScheme scheme)
{
    ClickHintView view([] {}, scheme);
    view.adjustSize();
    view.show();
    QCoreApplication::processEvents();
    const QString effect = ClickHintWords::forScheme(scheme).lines.at(1).effect;
    for (const QLabel* label : view.findChildren<QLabel*>()) {
        if (label->text() == effect) {
            const QRect area(label->mapTo(&view, QPoint(0, 0)), label->sizeHint());
            return {area.right(), QRect(0, area.top(), view.width(), area.height())};
        }
    }
    return {0, {}};
}

// The rightmost column of `band` in `card` that differs from the card's
// background at the band's far right.
int inkEnd(const QImage& card, const QRect& band)
{
    const QRect inside = band & card.rect().adjusted(0, 0, -ClickHintView::padding / 2, 0);
    const QColor background = card.pixelColor(inside.right(), inside.center().y());
    for (int x = inside.right(); x >= inside.left(); --x) {
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            const QColor at = card.pixelColor(x, y);
            if (std::abs(at.red() - background.red()) + std::abs(at.green() - background.green())
                    + std::abs(at.blue() - background.blue())
                > 90)
                return x;
        }
    }
    return -1;
}

// Xfce's and LXQt's panels open the item's menu on a right click: the card
// says so there, and what the click does elsewhere.
TEST_P(OnPanel, TheWelcomeCardSaysWhatTheHostsRightClickDoes)
{
    QRect icon;
    const QString hint = startOnAFreshStore(Edge::Top, icon);
    ASSERT_FALSE(hint.isEmpty());
    ASSERT_TRUE(m_screen->waitForStill(hint));
    const QImage card = m_screen->capture(hint, m_desktop->path(QStringLiteral("card.png")));
    ASSERT_FALSE(card.isNull());
    QDir().mkpath(QStringLiteral(E2E_OUTPUT_DIR "/hosts"));
    card.save(QStringLiteral(E2E_OUTPUT_DIR "/hosts/%1-card.png").arg(GetParam().program));

    const auto [startStopEnd, band] = secondLineEnd(platform::ClickScheme::Standard);
    const auto [menuEnd, menuBand] = secondLineEnd(platform::ClickScheme::MenuOnRightClick);
    ASSERT_GT(startStopEnd, menuEnd + 20) << "the words laid out here do not tell the cards apart";
    const int end = inkEnd(card, band);
    const bool saysMenu = end < (startStopEnd + menuEnd) / 2;
    std::cout << GetParam().program.toStdString() << ": the card's second line ends at " << end << " (\""
              << (saysMenu ? "Menu" : "Start / Stop") << "\")\n";
    EXPECT_EQ(saysMenu, GetParam().statusNotifier)
        << "the card's right click does not say what " << GetParam().program.toStdString() << " does with it";
}

// The card is a hint, not a menu: a click on another program's button while
// it shows presses that button, and closes the card.
TEST_P(OnPanel, AClickOnAnotherWindowsButtonActsAndClosesTheWelcomeCard)
{
    QRect icon;
    const QString hint = startOnAFreshStore(Edge::Top, icon);
    ASSERT_FALSE(hint.isEmpty());
    ASSERT_TRUE(m_screen->waitForStill(hint));
    auto other = m_desktop->start(
        QStringLiteral(E2E_BUTTON_WINDOW_PROGRAM),
        {QStringLiteral("Another window"), QStringLiteral("-geometry"), QStringLiteral("400x300+100+300")});
    const QStringList found = m_screen->waitForWindows(
        {QStringLiteral("--onlyvisible"), QStringLiteral("--name"), QStringLiteral("^Another window$")}, 10s);
    ASSERT_FALSE(found.isEmpty()) << "the other window did not show";
    const std::optional<QRect> shown = m_screen->waitForStill(found.first());
    ASSERT_TRUE(shown);
    EXPECT_FALSE(waitForHidden(*m_screen, hint, 1s)) << "a window that came up closed the card"; // 1 s: nothing happens

    ASSERT_TRUE(m_screen->click(QRect(shown->center(), QSize(2, 2)), 1));
    EXPECT_EQ(other->readLine(10s).value_or(QString()), QStringLiteral("clicked"))
        << "the click did not press the other window's button";
    EXPECT_TRUE(waitForHidden(*m_screen, hint, 5s)) << "the card stayed after a click on another window";
}

TEST_P(OnPanel, APanelStartedAfterTheProgramTakesTheIcon)
{
    // The welcome card is the first start's own case.
    ASSERT_TRUE(StoredTimer::markClickHintSeen(m_desktop->storePath()));
    startProgram();
    const QString strip = waitForProgramWindow({});
    ASSERT_FALSE(strip.isEmpty()) << "no strip without a tray";
    // As at login, where the panel comes up a little after the program.
    holdFor(3s, "the panel comes up after the program");
    ASSERT_NO_FATAL_FAILURE(startPanel());
    const QRect icon = waitForIcon();
    ASSERT_FALSE(icon.isEmpty()) << "the icon did not move into the panel started later";
    EXPECT_TRUE(waitForHidden(*m_screen, strip, 5s)) << "the strip stayed beside the icon";

    ASSERT_TRUE(waitForMode(TimerMode::Idle));
    rightClick(icon);
    EXPECT_TRUE(waitForMode(TimerMode::Running)) << "the icon in the late panel does not take the right click";
}

TEST_P(OnPanel, APanelThatQuitsGivesThePictureBackToTheStrip)
{
    ASSERT_TRUE(StoredTimer::markClickHintSeen(m_desktop->storePath()));
    ASSERT_NO_FATAL_FAILURE(startPanel());
    startProgram();
    ASSERT_FALSE(waitForIcon().isEmpty()) << "the icon did not show in the panel";

    m_desktop->killService(QStringLiteral("panel"));
    // The strip: the program's one top-level window that shows (an XEmbed
    // icon the panel held may come back to the root window, unmapped).
    QString strip;
    waitUntil(
        [&] {
            for (const QString& window : m_screen->programWindows({})) {
                if (const auto state = m_screen->state(window); state && state->viewable) {
                    strip = window;
                    return true;
                }
            }
            return false;
        },
        15s);
    ASSERT_FALSE(strip.isEmpty()) << "no strip after the panel quit";
    ASSERT_TRUE(waitForMode(TimerMode::Idle));
    const auto placed = m_screen->waitForStill(strip);
    ASSERT_TRUE(placed);
    ASSERT_TRUE(m_screen->click(*placed, 3));
    EXPECT_TRUE(waitForMode(TimerMode::Running)) << "the strip does not take the right click";
}

// A panel restarted (xfce4-panel -r, lxqt-panel started again) takes the
// icon back, and shows it once however often it comes back: the item
// registers again under its one name.
TEST_P(OnPanel, ARestartedPanelShowsTheIconOnce)
{
    if (!GetParam().statusNotifier)
        GTEST_SKIP() << "an XEmbed tray docks the program's own window again";
    ASSERT_TRUE(StoredTimer::markClickHintSeen(m_desktop->storePath()));
    ASSERT_NO_FATAL_FAILURE(startPanel());
    startProgram();
    const QRect first = waitForIcon();
    ASSERT_FALSE(first.isEmpty()) << "the icon did not show in the panel";
    const QStringList items = watcherItems(m_desktop->bus());
    ASSERT_EQ(items.size(), 1) << items.join(QStringLiteral(", ")).toStdString();
    const QString owner = watcherItemOwner(m_desktop->bus(), items.first());
    for (int cycle = 1; cycle <= 5; ++cycle) {
        SCOPED_TRACE(cycle);
        m_desktop->killService(QStringLiteral("panel"));
        ASSERT_TRUE(waitUntil([&] { return !itemRegisteredWithWatcher(*m_desktop); }, 15s));
        ASSERT_NO_FATAL_FAILURE(startPanel());
        const QRect icon = waitForIcon();
        ASSERT_FALSE(icon.isEmpty()) << "the icon did not come back to the restarted panel";
        EXPECT_EQ(watcherItemsOf(m_desktop->bus(), owner).size(), 1);
        // Two icons side by side would take twice the width.
        EXPECT_LE(icon.width(), first.width() + 4) << "more than one icon in the panel";
    }
    ASSERT_TRUE(waitForMode(TimerMode::Idle));
}

std::string hostName(const ::testing::TestParamInfo<PanelHost>& info)
{
    std::string name = info.param.program.toStdString();
    std::erase(name, '-');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Hosts, OnPanel, ::testing::ValuesIn(panelHosts()), hostName);

} // namespace
