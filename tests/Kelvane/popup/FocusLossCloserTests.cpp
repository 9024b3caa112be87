// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelvane/popup/FocusLossCloser.h"

#include <QGuiApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(FocusLossCloserTest, ThePopupClosesWhenTheFocusGoesAnywhereButItsOwnWindows)
{
    QWindow popup;
    QWindow menu; // one of the popup's own, such as a row's menu
    menu.setTransientParent(&popup);
    QWindow other; // another window of the program
    const struct {
        const char* name;
        const QWindow* focus;
        bool hadFocus;
        bool closes;
    } cases[] = {
        {"another window of the program", &other, false, true},
        {"another window, after having it", &other, true, true},
        {"the popup's own menu", &menu, true, false},
        {"another program, after having it", nullptr, true, true},
        {"another program, never having had it", nullptr, false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(popupLosesFocusFor(&popup, c.focus, c.hadFocus), c.closes) << c.name;
}

// The popup closes once the program stops being active only if it was active
// once; a focus the program still counts in a window that has closed (the
// popup's own, from its last showing) is about to go and must not count.
TEST(FocusLossCloserTest, TheProgramCountsAsActiveAsThePopupOpensOnlyWithTheFocusInAShownWindow)
{
    QWindow popup;
    QWindow shown;
    shown.show();
    QWindow closed;
    closed.show();
    closed.hide();
    const struct {
        const char* name;
        const QWindow* focus;
        bool active;
    } cases[] = {
        {"another program", nullptr, false},
        {"the popup's own, left from its last showing", &popup, false},
        {"a window of the program that closed", &closed, false},
        {"a shown window of the program", &shown, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(programActiveAsPopupOpens(&popup, c.focus), c.active) << c.name;
}

// Where the program does not hear of the click elsewhere (an X client on a
// Wayland session), the popup closes once the program is no longer active.
TEST(FocusLossCloserTest, ThePopupClosesWhenTheProgramStopsBeingActive)
{
    const struct {
        const char* name;
        std::vector<Qt::ApplicationState> states;
        bool closes;
    } cases[] = {
        {"active, then another program", {Qt::ApplicationActive, Qt::ApplicationInactive}, true},
        {"active, then hidden", {Qt::ApplicationActive, Qt::ApplicationHidden}, true},
        {"active and still so", {Qt::ApplicationActive, Qt::ApplicationActive}, false},
    };
    for (const auto& c : cases) {
        QWidget popup(nullptr, Qt::Tool | Qt::FramelessWindowHint);
        auto* dismissal = new FocusLossCloser(popup);
        popup.show();
        for (const Qt::ApplicationState state : c.states)
            dismissal->applicationStateChanged(state);
        EXPECT_EQ(!popup.isVisible(), c.closes) << c.name;
    }
}

// Closed with the focus and opened again at once, the popup meets the word
// that its last showing lost the focus only after it shows: that must not
// close it, while losing the focus it gets next still does.
TEST(FocusLossCloserTest, APopupOpenedAgainAtOnceOutlivesTheLateLossOfItsLastFocus)
{
    QWidget popup(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    auto* dismissal = new FocusLossCloser(popup);
    popup.show();
    popup.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == popup.windowHandle(); }));
    popup.hide();
    if (QGuiApplication::focusWindow() != popup.windowHandle())
        GTEST_SKIP() << "this window system no longer leaves the focus with a window that closed";

    popup.show();
    dismissal->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_TRUE(popup.isVisible());
    dismissal->applicationStateChanged(Qt::ApplicationActive);
    dismissal->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_FALSE(popup.isVisible());
}

} // namespace
