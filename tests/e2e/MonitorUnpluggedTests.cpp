// SPDX-License-Identifier: GPL-3.0-or-later
// Two monitors side by side; the floating panel and a widget left on the
// right one. When that monitor is unplugged both come onto the one left, and
// when it is plugged in again both go back where they were.
#include "EndToEndFixture.h"

#include "widget-extension/host/WidgetPlacement.h"

#include "TimerCoreKit/store/SharedDefaultsKeys.h"

#include <functional>

using namespace std::chrono_literals;
using platform::test::waitUntil;

namespace {

namespace Keys = SharedDefaultsKeys;

// Every fixture made from this template runs on the two-monitor side-by-side layout, whatever its
// tray.
template <TestDesktop::Tray tray>
class OnTwoMonitors : public OnDesktop<tray> {
protected:
    TestDesktop::Monitors monitors() const override { return TestDesktop::Monitors::TwoSideBySide; }

    // The window's area once it has settled where `where` holds, or the last seen.
    QRect waitForArea(const QString& window, const std::function<bool(const QRect&)>& where)
    {
        // Keeps the last geometry seen, or an empty rectangle while the window has no state. On a
        // timeout the last area is returned rather than a failure, and the callers check it.
        QRect area;
        waitUntil(
            [&] {
                const auto state = this->m_screen->state(window);
                area = state ? state->geometry : QRect();
                return where(area);
            },
            10s);
        return area;
    }

    void unplugAndPlugBackIn(const QString& window)
    {
        // The window must first rest wholly on the right monitor. The later checks measure against
        // this position.
        const QRect home
            = waitForArea(window, [](const QRect& area) { return TestDesktop::rightMonitor.contains(area); });
        ASSERT_TRUE(TestDesktop::rightMonitor.contains(home)) << "not on the right monitor at start";

        ASSERT_TRUE(this->m_desktop->setRightMonitorPlugged(false));
        // After the unplug the window must lie wholly on the left monitor at the same y as before,
        // so it moves only sideways, e.g. from y 300 to y 300.
        const QRect moved
            = waitForArea(window, [](const QRect& area) { return TestDesktop::leftMonitor.contains(area); });
        EXPECT_TRUE(TestDesktop::leftMonitor.contains(moved))
            << "left where no monitor shows it: " << moved.x() << "," << moved.y();
        EXPECT_EQ(moved.y(), home.y()) << "moved further than onto the monitor left";

        ASSERT_TRUE(this->m_desktop->setRightMonitorPlugged(true));
        // The window counts as back only when its top-left corner equals the starting one exactly,
        // not merely when it is somewhere on the right monitor.
        const QRect back = waitForArea(window, [&](const QRect& area) { return area.topLeft() == home.topLeft(); });
        EXPECT_EQ(back.topLeft(), home.topLeft()) << "did not go back when the monitor returned";
    }
};

using FloatingPanelOnTwoMonitors = OnTwoMonitors<TestDesktop::Tray::NotifierWatcher>;

TEST_F(FloatingPanelOnTwoMonitors, ComesOntoTheMonitorLeftAndGoesBackWhenItsOwnReturns)
{
    {
        // The store handle lives only in this block, so it is gone before startProgram().
        const auto store = platform::UserDefaults::openFile(m_desktop->storePath());
        store->setBool(Keys::floatingDisplayEnabled.name, true);
        store->setBool(Keys::hasSeenClickHint.name, true);
        // (1700, 300) puts the panel on the right monitor, which the first check in
        // unplugAndPlugBackIn requires.
        store->setDouble(Keys::floatingDisplayX, 1700);
        store->setDouble(Keys::floatingDisplayY, 300);
    }
    startProgram();
    // An empty filter accepts any window of the program.
    const QString panel = waitForProgramWindow({});
    ASSERT_FALSE(panel.isEmpty()) << "no panel";
    unplugAndPlugBackIn(panel);
}

class WidgetOnTwoMonitors : public OnTwoMonitors<TestDesktop::Tray::None> {
protected:
    void TearDown() override
    {
        // The widget process is ended before the base fixture tears the desktop down.
        m_widget.reset();
        OnTwoMonitors::TearDown();
    }

    std::unique_ptr<DesktopProcess> m_widget;
};

TEST_F(WidgetOnTwoMonitors, ComesOntoTheMonitorLeftAndGoesBackWhenItsOwnReturns)
{
    // Saves a single Small widget at (1700, 300) on the right monitor before the widget program
    // starts.
    ASSERT_TRUE(WidgetPlacement::save(m_desktop->path(QStringLiteral("config/kelvane-widget/widgets.json")),
                                      {{WidgetFamily::Small, QString(), QPoint(1700, 300)}}));
    m_widget = m_desktop->start(QStringLiteral(KELVANE_WIDGET_PROGRAM), {});
    // The anchored pattern matches only the class name kelvane-widget exactly, among visible
    // windows, for up to 15 s.
    const QStringList found = m_screen->waitForWindows(
        {QStringLiteral("--onlyvisible"), QStringLiteral("--classname"), QStringLiteral("^kelvane-widget$")}, 15s);
    ASSERT_FALSE(found.isEmpty()) << "no widget";
    unplugAndPlugBackIn(found.first());
    // Its saved place is still on the monitor that went and came back.
    const auto saved = WidgetPlacement::load(m_desktop->path(QStringLiteral("config/kelvane-widget/widgets.json")));
    // After the round trip the file still holds one widget at its first position, so the move onto
    // the left monitor was not saved.
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved.front().position, QPoint(1700, 300));
}

} // namespace
