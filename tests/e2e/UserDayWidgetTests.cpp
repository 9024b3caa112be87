// SPDX-License-Identifier: GPL-3.0-or-later
// A later day: the user turns the widget into the medium one from its own
// menu and tries every button of it, each confirmed by what it does in the
// program.
#include "UserDayFixture.h"

#include "widget-extension/host/WidgetPlacement.h"
#include "widget-extension/views/TimerWidgetLayout.h"

#include <algorithm>
#include <functional>

namespace userday {
namespace {

// Where the medium widget's controls lie, laid out as the widget lays them out.
TimerWidgetLayout mediumLayout()
{
    TimerWidgetEntry entry;
    entry.timerState = WidgetTimerState::idle();
    // The test uses only the rects, kinds and actions of the laid-out controls, so an idle entry
    // with default settings is enough to lay them out.
    return layoutTimerWidget(entry, WidgetFamily::Medium);
}

// Null for any action that is not a WidgetIntent holding a SelectPresetIntent; this is how preset
// buttons are told apart from the links in the quick column.
const SelectPresetIntent* presetOf(const WidgetControl& control)
{
    const auto* intent = std::get_if<WidgetIntent>(&control.action);
    return intent ? std::get_if<SelectPresetIntent>(intent) : nullptr;
}

} // namespace

// m_window is set by startWidgetProgram, and widgetArea, clickUntil and captureWidget all read it,
// so startWidgetProgram must run before any of them.
class UserDayWidget : public UserDay {
protected:
    // The visible windows of the widget program.
    QStringList widgetWindows() const
    {
        return m_screen->search(
            {QStringLiteral("--onlyvisible"), QStringLiteral("--classname"), QStringLiteral("^kelvane-widget$")});
    }

    void startWidgetProgram()
    {
        // Polls up to 15 s for a visible widget window; the last search result is kept, and
        // exactly one window must be found and stop moving before its geometry is used.
        m_widget = m_desktop->start(QStringLiteral(KELVANE_WIDGET_PROGRAM), {});
        QStringList found;
        waitUntil([&] { return !(found = widgetWindows()).isEmpty(); }, 15s);
        ASSERT_EQ(found.size(), 1) << "not one widget window";
        m_window = found.first();
        ASSERT_TRUE(m_screen->waitForStill(m_window));
    }

    std::optional<QRect> widgetArea() const
    {
        // Empty while the window is not viewable, so callers fail their assertion rather than
        // click at a stale position.
        const auto state = m_screen->state(m_window);
        return state && state->viewable ? std::optional(state->geometry) : std::nullopt;
    }

    // The widget window alone, beside the screenshots of `step`.
    QImage captureWidget(const QString& step) const
    {
        return m_screen->capture(m_window, QStringLiteral(USERDAY_SCREENSHOT_DIR "/%1-window.png").arg(step));
    }

    // The widget's right-click menu, keyed as a user would: the sizes follow
    // the preset submenu. A menu the machine was too slow for is tried again.
    void chooseMediumFromTheMenu()
    {
        // Success is judged by the widget's window reaching this size, not by anything in the
        // menu.
        const QSize medium = widgetSize(WidgetFamily::Medium).toSize();
        // Up to three rounds of right click, menu search and keys; each failed round closes its
        // menu before the next.
        for (int attempt = 0; attempt < 3; ++attempt) {
            const auto area = widgetArea();
            ASSERT_TRUE(area);
            ASSERT_TRUE(m_screen->click(*area, 3));
            QString menu;
            waitUntil(
                [&] {
                    // The menu is any other visible window of the widget's class; if there are
                    // several, the last one listed is taken.
                    for (const QString& window : widgetWindows()) {
                        if (window != m_window)
                            menu = window;
                    }
                    return !menu.isEmpty();
                },
                5s);
            // No menu within 5 s: the right click is made again.
            if (menu.isEmpty())
                continue;
            // Drawn and holding the keyboard before it is keyed.
            m_screen->waitForDrawn(menu);
            shoot(QStringLiteral("widget-01-menu"));
            // Three Downs and Return pick the menu's third entry, which the order described above
            // makes the medium size; 150 ms between keys lets a slow menu keep up.
            ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("150"),
                                 QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Down"),
                                 QStringLiteral("Return")}));
            // widgetArea is queried afresh on each poll, since the window is resized by the menu
            // choice.
            if (waitUntil([&] { return widgetArea() && widgetArea()->size() == medium; }, 5s))
                return;
            // A menu left open would take the next right click.
            if (m_screen->state(menu) && m_screen->state(menu)->viewable)
                xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
            // Waiting for the menu to vanish keeps the next round's search from finding this stale
            // menu.
            waitUntilGone(menu);
        }
        // Reached only after all three rounds failed.
        FAIL() << "the menu did not make the widget " << medium.width() << " px wide";
    }

    // Clicks `spot` of the widget (its own coordinates) until `done`.
    bool clickUntil(QPointF spot, const std::function<bool()>& done, std::chrono::milliseconds timeout = 5s)
    {
        const auto area = widgetArea();
        // `spot` is translated by the window's top-left, e.g. (40, 20) in a widget at (900, 30) is
        // clicked at (940, 50); false if the widget is not viewable.
        return area && m_screen->clickUntil(area->topLeft() + spot.toPoint(), done, timeout);
    }

    QStringList windowsTitled(const QString& title) const
    {
        return m_screen->search(
            {QStringLiteral("--onlyvisible"), QStringLiteral("--name"), QLatin1Char('^') + title + QLatin1Char('$')});
    }

    bool titleShown(const QString& title) const { return !windowsTitled(title).isEmpty(); }

    // The one visible window titled `title`, once shown.
    QString waitForTitle(const QString& title, std::chrono::milliseconds timeout = 10s)
    {
        QStringList found;
        waitUntil([&] { return !(found = windowsTitled(title)).isEmpty(); }, timeout);
        // Empty when nothing showed in time or more than one window has the title, so callers
        // asserting non-empty also catch duplicates.
        return found.size() == 1 ? found.first() : QString();
    }

    // Gives `window` the keyboard and presses `chord` in it.
    bool keyInto(const QString& window, const QString& chord)
    {
        // Activation is retried for up to 5 s because it can fail while the window is still
        // mapping; the key is sent only after it succeeds.
        return waitUntil(
                   [&] {
                       return xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
                   },
                   5s)
            && xdotool({QStringLiteral("key"), chord});
    }

    void presetButtonsStartTheirPresets(const TimerWidgetLayout& layout);
    void settingsAndCustomButtonsOpenTheirWindows(const TimerWidgetLayout& layout);
    void theTimeToggles(const TimerWidgetLayout& layout);

    QString m_window;
};

// Controls without a preset intent are skipped; only preset buttons count toward `tried`.
void UserDayWidget::presetButtonsStartTheirPresets(const TimerWidgetLayout& layout)
{
    int tried = 0;
    for (const WidgetControl& control : layout.quickColumn) {
        const SelectPresetIntent* intent = presetOf(control);
        if (!intent)
            continue;
        ++tried;
        const TimerPresetEntity& preset = intent->preset;
        const QString step
            = QStringLiteral("widget-%1-preset-%2").arg(tried + 2, 2, 10, QLatin1Char('0')).arg(control.label);
        // Captured before the click so that a different tray picture afterwards shows the tray
        // followed the program.
        const QImage trayBefore
            = m_screen->capture(m_icon, QStringLiteral(USERDAY_SCREENSHOT_DIR "/%1-tray-before.png").arg(step));
        // Clicking repeats until the store shows this preset running with its duration in seconds,
        // e.g. a 25-minute preset gives 1500.
        const bool started = clickUntil(control.rect.center(), [&] {
            const auto stored = m_timer->snapshot();
            return stored && stored->mode == TimerMode::Running && stored->selectedPresetID == preset.id
                && stored->duration == preset.durationMinutes * 60;
        });
        // Read again only to report what was stored when the assertion fails.
        const auto stored = m_timer->snapshot();
        ASSERT_TRUE(started) << "the " << control.label.toStdString() << " button did not start "
                             << preset.id.toStdString() << "; stored: "
                             << (stored ? stored->selectedPresetID.value_or(QString()).toStdString() : "none") << ", "
                             << (stored ? stored->duration : -1) << " s";
        EXPECT_TRUE(waitUntil(
            [&] {
                const QImage now
                    = m_screen->capture(m_icon, QStringLiteral(USERDAY_SCREENSHOT_DIR "/%1-tray-after.png").arg(step));
                return !now.isNull() && !trayBefore.isNull() && now != trayBefore;
            },
            3s))
            << "the tray shows the same after the " << control.label.toStdString() << " button";
        // The widget redrawn with the preset chosen.
        m_screen->waitForDrawn(m_window);
        captureWidget(step);
        shoot(step);
    }
    // Together with the six controls asserted by the test, this leaves two others, which the next
    // step expects to be the custom and settings links.
    EXPECT_EQ(tried, 4) << "not the four preset buttons";
}

void UserDayWidget::settingsAndCustomButtonsOpenTheirWindows(const TimerWidgetLayout& layout)
{
    // The first control of each link kind is taken; both must exist before either is clicked.
    const auto custom = std::find_if(layout.quickColumn.begin(), layout.quickColumn.end(),
                                     [](const WidgetControl& c) { return c.kind == WidgetControl::Kind::CustomLink; });
    const auto settings
        = std::find_if(layout.quickColumn.begin(), layout.quickColumn.end(),
                       [](const WidgetControl& c) { return c.kind == WidgetControl::Kind::SettingsLink; });
    ASSERT_NE(custom, layout.quickColumn.end());
    ASSERT_NE(settings, layout.quickColumn.end());

    const QString customTitle = QStringLiteral("Custom Duration");
    ASSERT_TRUE(clickUntil(
        custom->rect.center(), [&] { return titleShown(customTitle); }, 10s))
        << "the Custom button opened no Custom Duration dialog; " << describeWindows();
    const QString dialog = waitForTitle(customTitle);
    ASSERT_FALSE(dialog.isEmpty()) << "not one Custom Duration dialog";
    ASSERT_TRUE(m_screen->waitForStill(dialog));
    shoot(QStringLiteral("widget-07-custom-duration"));
    ASSERT_TRUE(keyInto(dialog, QStringLiteral("Escape")));
    ASSERT_TRUE(waitUntilGone(dialog)) << "Escape did not close the Custom Duration dialog";
    // The last preset left the timer running, and dismissing the dialog must not change that.
    EXPECT_EQ(m_timer->mode(), TimerMode::Running) << "closing the dialog unasked changed the timer";

    const QString settingsTitle = QStringLiteral("Settings");
    ASSERT_TRUE(clickUntil(
        settings->rect.center(), [&] { return titleShown(settingsTitle); }, 10s))
        << "the settings button opened no Settings window; " << describeWindows();
    const QString window = waitForTitle(settingsTitle);
    ASSERT_FALSE(window.isEmpty()) << "not one Settings window";
    // Guards against a window of the same title from elsewhere being taken for the program's.
    ASSERT_TRUE(programWindowsOutsideTray().contains(window)) << "the Settings window is not the program's";
    ASSERT_TRUE(m_screen->waitForStill(window));
    // Drawn as well as still, so the screenshot shows the window's contents.
    m_screen->waitForDrawn(window);
    shoot(QStringLiteral("widget-08-settings"));
    // Closed through the window manager, as its title bar's button does; the
    // window stands over the widget otherwise.
    ASSERT_TRUE(keyInto(window, QStringLiteral("alt+F4")));
    ASSERT_TRUE(waitUntilGone(window)) << "the Settings window did not close";
}

void UserDayWidget::theTimeToggles(const TimerWidgetLayout& layout)
{
    // A toggle is not clicked twice: the second would undo the first.
    const auto clickTime = [&] {
        const auto area = widgetArea();
        return area && m_screen->click(QRect(area->topLeft() + layout.timeArea.center().toPoint(), QSize(1, 1)), 1);
    };
    // Relies on the timer still running from the preset step, so the first click pauses it.
    ASSERT_TRUE(clickTime());
    ASSERT_TRUE(waitForMode(TimerMode::Paused, 5s)) << "a click on the time did not pause";
    m_screen->waitForDrawn(m_window);
    captureWidget(QStringLiteral("widget-09-paused"));
    shoot(QStringLiteral("widget-09-paused"));
    ASSERT_TRUE(clickTime());
    ASSERT_TRUE(waitForMode(TimerMode::Running, 5s)) << "a second click on the time did not resume";
    m_screen->waitForDrawn(m_window);
    captureWidget(QStringLiteral("widget-10-resumed"));
    shoot(QStringLiteral("widget-10-resumed"));
}

// The steps depend on one another's order: presets leave the timer running, the dialog check
// expects Running, and the toggle pauses then resumes it.
TEST_F(UserDayWidget, TheMediumWidgetsButtonsTried)
{
    ASSERT_NO_FATAL_FAILURE(startOnALaterDay());
    ASSERT_NO_FATAL_FAILURE(startWidgetProgram());
    m_screen->waitForDrawn(m_window);
    captureWidget(QStringLiteral("widget-00-small"));

    ASSERT_NO_FATAL_FAILURE(chooseMediumFromTheMenu());
    // The resized window's geometry once it settles, checked against the screen below.
    const auto placed = m_screen->waitForStill(m_window);
    ASSERT_TRUE(placed);
    // The whole placed rect must lie on screen, not only its corner.
    EXPECT_TRUE(QRect(QPoint(0, 0), m_desktop->screenSize()).contains(*placed))
        << "the medium widget does not fit the screen: " << placed->x() << "," << placed->y();
    m_screen->waitForDrawn(m_window);
    captureWidget(QStringLiteral("widget-02-medium"));
    shoot(QStringLiteral("widget-02-medium"));
    // Exactly one widget must be saved, and its family shows the menu's size choice was persisted.
    const auto saved = WidgetPlacement::load(m_desktop->path(QStringLiteral("config/kelvane-widget/widgets.json")));
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved.front().family, WidgetFamily::Medium) << "the size chosen is not remembered";

    const TimerWidgetLayout layout = mediumLayout();
    // Six controls in the quick column: the four presets plus the custom and settings links.
    ASSERT_EQ(layout.quickColumn.size(), 6u);
    ASSERT_NO_FATAL_FAILURE(presetButtonsStartTheirPresets(layout));
    ASSERT_NO_FATAL_FAILURE(settingsAndCustomButtonsOpenTheirWindows(layout));
    ASSERT_NO_FATAL_FAILURE(theTimeToggles(layout));
}

} // namespace userday
