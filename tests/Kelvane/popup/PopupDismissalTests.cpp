// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelvane/popup/PopupDismissal.h"

#include <QWidget>
#include <QWindow>

#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(PopupDismissalTest, ThePopupClosesWhenTheFocusGoesAnywhereButItsOwnWindows)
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

// Where the program does not hear of the click elsewhere (an X client on a
// Wayland session), the popup closes once the program is no longer active.
TEST(PopupDismissalTest, ThePopupClosesWhenTheProgramStopsBeingActive)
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
        auto* dismissal = new PopupDismissal(popup);
        popup.show();
        for (const Qt::ApplicationState state : c.states)
            dismissal->applicationStateChanged(state);
        EXPECT_EQ(!popup.isVisible(), c.closes) << c.name;
    }
}

} // namespace
