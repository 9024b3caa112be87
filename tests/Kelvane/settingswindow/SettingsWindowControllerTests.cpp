// SPDX-License-Identifier: GPL-3.0-or-later
// The settings window's life: one at a time, closed and built anew on the
// General tab, its size limits and the Control-digit tab keys.
#include "SettingsWindowRig.h"

#include "Kelvane/settingswindow/SettingsTab.h"
#include "Kelvane/settingswindow/SettingsView.h"
#include "Kelvane/settingswindow/SettingsWindowController.h"
#include "Kelvane/settingswindow/pages/AppearancePage.h"

#include "shared-ui/controls/SymbolCatalogue.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Row i must match entry i of allSettingsTabs, so a new tab needs a row in the same position. Each
// row pins the tab's raw value, title, symbol name and Control-digit.
TEST(SettingsTab, TableOfTitlesSymbolsAndKeys)
{
    // In every row digit is raw plus one, so General (raw 0) answers to Control-1 and About (raw
    // 3) to Control-4.
    const struct {
        SettingsTab tab;
        int raw;
        const char* title;
        const char* symbol;
        int digit;
    } rows[] = {
        {SettingsTab::General, 0, "General", "gearshape", 1},
        {SettingsTab::Appearance, 1, "Appearance", "paintbrush", 2},
        {SettingsTab::Behavior, 2, "Behavior", "slider.horizontal.3", 3},
        {SettingsTab::About, 3, "About", "info.circle", 4},
    };
    // The sizes are compared first so that the loop below cannot index past allSettingsTabs if the
    // table and the list drift apart.
    ASSERT_EQ(std::size(rows), allSettingsTabs.size());
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        // Tags any failure in this iteration with the tab's title.
        SCOPED_TRACE(rows[i].title);
        EXPECT_EQ(allSettingsTabs[i], rows[i].tab);
        EXPECT_EQ(settingsTab(rows[i].raw), rows[i].tab);
        EXPECT_EQ(title(rows[i].tab), QString::fromLatin1(rows[i].title));
        EXPECT_EQ(symbolName(rows[i].tab), QString::fromLatin1(rows[i].symbol));
        // The symbol name must exist in the shared catalogue, so a misspelt name fails here
        // instead of giving a blank tab icon.
        EXPECT_TRUE(sharedui::hasSymbol(symbolName(rows[i].tab))) << "no drawing by that name";
        EXPECT_EQ(shortcutDigit(rows[i].tab), rows[i].digit);
    }
    // Values just below and just above the range 0 to 3, and one far outside it, must all map to
    // no tab.
    for (const int raw : {-1, 4, 100})
        EXPECT_EQ(settingsTab(raw), std::nullopt) << raw;
}

// Each test gets a fresh rig and a controller built from its parts. The controller is declared
// after the rig, so it is built after the rig and destroyed before it. TearDown runs the same
// settle step the tests call after closing a window, so nothing a test closed is left pending for
// the next one.
class SettingsWindowLife : public ::testing::Test {
protected:
    void TearDown() override { SettingsWindowRig::settle(); }

    SettingsWindowRig rig;
    // This relies on member order: the rig is already constructed when rig.parts() is read here.
    SettingsWindowController controller{rig.parts()};
};

// The controller builds lazily: until showSettings is called there is no window and no
// launch-at-login manager.
TEST_F(SettingsWindowLife, NothingIsBuiltBeforeTheFirstOpening)
{
    EXPECT_EQ(controller.window(), nullptr);
    // The rig counts each launch-at-login manager it makes, and the tests below use that count to
    // tell how many windows were built.
    EXPECT_EQ(rig.launchAtLoginManagersMade, 0);
}

TEST_F(SettingsWindowLife, HasATitleAndACloseButtonButNeitherMinimiseNorMaximise)
{
    controller.showSettings();
    QWidget* window = controller.window();
    ASSERT_NE(window, nullptr);
    const Qt::WindowFlags flags = window->windowFlags();
    // Masking with WindowType_Mask separates the window type from the hint bits, so this checks
    // for a plain top-level window.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Window);
    // Without the customise hint the window manager's defaults apply, buttons and all.
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    // Only the title and close hints are asked for, and the minimise, maximise and full-screen
    // hints must all be absent.
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowFullscreenButtonHint));
}

TEST_F(SettingsWindowLife, OpensOneTitledWindowOfTheFirstSizeCentredOnTheGeneralTab)
{
    controller.showSettings();
    QWidget* window = controller.window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isWindow());
    EXPECT_EQ(window->windowTitle(), u"Settings"_s);
    // The window opens at 700x650, between the 700x600 minimum and the 1000x900 maximum that
    // SizeStaysWithinTheLimits depends on.
    EXPECT_EQ(window->size(), QSize(700, 650));
    EXPECT_EQ(window->minimumSize(), QSize(700, 600));
    EXPECT_EQ(window->maximumSize(), QSize(1000, 900));
    // The window is centred on the screen's available geometry, which is the area Qt reports as
    // free of reserved space, not on the full screen.
    EXPECT_EQ(window->geometry().center(), window->screen()->availableGeometry().center());
    ASSERT_NE(controller.view(), nullptr);
    EXPECT_EQ(controller.view()->selectedTab(), SettingsTab::General);
    EXPECT_EQ(rig.launchAtLoginManagersMade, 1);

    // A second showSettings must reuse the window: the same pointer, no new manager, and the
    // window listed once among the top-level widgets.
    controller.showSettings();
    EXPECT_EQ(controller.window(), window) << "a second opening built another window";
    EXPECT_EQ(rig.launchAtLoginManagersMade, 1);
    EXPECT_EQ(QApplication::topLevelWidgets().count(window), 1);
}

TEST_F(SettingsWindowLife, ClosingDestroysTheWindowAndTheNextOpeningBuildsItAnewOnGeneral)
{
    controller.showSettings();
    // QPointer turns null when its widget is destroyed, so it shows whether closing really deleted
    // the window.
    QPointer<QWidget> first = controller.window();
    // The About tab is chosen before closing, so that the General tab seen later proves the
    // selection was not carried over.
    controller.view()->setSelectedTab(SettingsTab::About);
    first->close();
    // Lets a deferred deletion run before the pointer is checked.
    SettingsWindowRig::settle();
    EXPECT_TRUE(first.isNull()) << "the closed window was kept";
    EXPECT_EQ(controller.window(), nullptr);

    controller.showSettings();
    ASSERT_NE(controller.window(), nullptr);
    EXPECT_EQ(controller.view()->selectedTab(), SettingsTab::General);
    EXPECT_EQ(rig.launchAtLoginManagersMade, 2) << "the new window reads launch at login afresh";
}

TEST_F(SettingsWindowLife, AnotherWindowClosingLeavesTheSettingsWindowOpen)
{
    controller.showSettings();
    // This widget lives on the stack. Closing it stands in for any other top-level window closing,
    // and the settings window must stay open and visible.
    QWidget other;
    other.show();
    other.close();
    SettingsWindowRig::settle();
    ASSERT_NE(controller.window(), nullptr);
    EXPECT_TRUE(controller.window()->isVisible());
}

TEST_F(SettingsWindowLife, SizeStaysWithinTheLimits)
{
    controller.showSettings();
    QWidget* window = controller.window();
    const struct {
        QSize asked;
        QSize got;
    } cases[] = {{{500, 400}, {700, 600}}, {{2000, 2000}, {1000, 900}}, {{800, 700}, {800, 700}}};
    for (const auto& c : cases) {
        window->resize(c.asked);
        EXPECT_EQ(window->size(), c.got) << c.asked.width() << "x" << c.asked.height();
    }
    // The view itself also carries the 700x600 minimum.
    EXPECT_EQ(controller.view()->minimumSize(), QSize(700, 600));
}

TEST_F(SettingsWindowLife, ControlDigitsChooseTheTabs)
{
    controller.showSettings();
    QWidget* window = controller.window();
    // Shortcuts are delivered to the active window, so the keys are sent only after the window is
    // confirmed active.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    SettingsView* view = controller.view();
    const struct {
        Qt::Key key;
        SettingsTab tab;
    } cases[] = {{Qt::Key_3, SettingsTab::Behavior},
                 {Qt::Key_2, SettingsTab::Appearance},
                 {Qt::Key_4, SettingsTab::About},
                 {Qt::Key_1, SettingsTab::General},
                 // No tab of its own: the tab stays.
                 {Qt::Key_5, SettingsTab::General},
                 {Qt::Key_0, SettingsTab::General}};
    for (const auto& c : cases) {
        QTest::keyClick(window, c.key, Qt::ControlModifier);
        EXPECT_EQ(view->selectedTab(), c.tab) << "Ctrl+key " << static_cast<int>(c.key);
    }
}

TEST_F(SettingsWindowLife, TabsCarryTheirTitlesAndSymbols)
{
    controller.showSettings();
    QTabWidget* tabs = controller.view()->tabs();
    // There is one tab for each SettingsTab, and a tab's raw value is its index in the tab widget.
    ASSERT_EQ(tabs->count(), 4);
    for (const SettingsTab tab : allSettingsTabs) {
        EXPECT_EQ(tabs->tabText(static_cast<int>(tab)), title(tab));
        // Every tab must have an icon, not only a title.
        EXPECT_FALSE(tabs->tabIcon(static_cast<int>(tab)).isNull()) << title(tab).toStdString();
    }
}

// The view is built straight from the rig's parts, without a controller. Index 1 is Appearance, as
// in the table test.
TEST(SettingsWindowAppearance, TheSecondTabIsTheAppearancePage)
{
    SettingsWindowRig rig;
    SettingsView view(rig.parts());
    // qobject_cast yields null for any other widget type, so this checks the page's type. The next
    // line checks that it is the same object the view exposes.
    EXPECT_NE(qobject_cast<AppearancePage*>(view.tabs()->widget(1)), nullptr);
    EXPECT_EQ(view.tabs()->widget(1), view.appearancePage());
}

TEST(SettingsWindowSymbols, FollowThePalette)
{
    SettingsWindowRig rig;
    SettingsView view(rig.parts());
    // Renders the first tab's icon at 16x16 and a device pixel ratio of 1, so that two renderings
    // compare pixel for pixel.
    const auto symbol = [&] { return view.tabs()->tabIcon(0).pixmap(QSize(16, 16), 1.0).toImage(); };
    // Starts from the current palette and swaps in light text on a dark window.
    QPalette dark = view.palette();
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Window, Qt::black);
    dark.setColor(QPalette::Text, Qt::white);
    const QImage before = symbol();
    view.setPalette(dark);
    // The icon must be drawn again in the new colours. An identical image means the symbols were
    // painted once and kept.
    EXPECT_NE(symbol(), before) << "the tab symbols kept their old colour";
}

} // namespace
