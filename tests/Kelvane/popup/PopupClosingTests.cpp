// SPDX-License-Identifier: GPL-3.0-or-later
// Each popup asks how to close by what it is; the session's row decides.
#include "Kelvane/popup/PopupClosing.h"

#include "Kelvane/popup/ActiveWindowCloser.h"
#include "Kelvane/popup/DesktopClickCatcher.h"
#include "Kelvane/popup/FocusLossCloser.h"
#include "Kelvane/popup/WaylandClickCatcher.h"
#include "Kelvane/popup/XPressCloser.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

using platform::SessionKind;

// The closers a popup was given, by road.
struct Closers {
    bool focusLoss = false;
    bool xPresses = false;
    bool activeWindow = false;
    bool catcherAbove = false;
    bool catcherUnder = false;

    bool operator==(const Closers&) const = default;
};

template <typename T>
bool has(const QWidget& popup)
{
    for (QObject* child : popup.children()) {
        if (dynamic_cast<T*>(child))
            return true;
    }
    return false;
}

Closers closersOf(const QWidget& popup)
{
    return {has<FocusLossCloser>(popup), has<XPressCloser>(popup), has<ActiveWindowCloser>(popup),
            has<WaylandClickCatcher>(popup), has<DesktopClickCatcher>(popup)};
}

std::ostream& operator<<(std::ostream& out, const Closers& c)
{
    return out << "focus loss " << c.focusLoss << ", X presses " << c.xPresses << ", active window " << c.activeWindow
               << ", catcher above " << c.catcherAbove << ", catcher under " << c.catcherUnder;
}

PopupClosing::Watches someWatches()
{
    const SignCloser::Watch watch = [](std::function<void()>) { return std::make_shared<int>(0); };
    return {watch, watch};
}

TEST(PopupClosingTest, TheControlsCloseAsAMenuAndTheCardTakesNoClickThatHasSomewhereToGo)
{
    const struct {
        SessionKind kind;
        bool controlsArePopup;
        Closers controls;
        Closers card;
    } cases[] = {
        // Qt's popup closes the controls; X's raw presses the card.
        {SessionKind::X11, true, {}, {.focusLoss = true, .xPresses = true}},
        // Plasma's Wayland session: the card sees the presses on X windows
        // and the active window change of a click on a Wayland one, and no
        // window of the program's covers the panel or another window for it.
        {SessionKind::XClientOnWayland,
         false,
         {.focusLoss = true, .catcherAbove = true},
         {.focusLoss = true, .xPresses = true, .activeWindow = true}},
        // GNOME's: the bare desktop, which takes no focus, has a catcher under
        // every window, for the card too.
        {SessionKind::XClientOnGnomeShell,
         false,
         {.focusLoss = true, .catcherUnder = true},
         {.focusLoss = true, .xPresses = true, .activeWindow = true, .catcherUnder = true}},
        {SessionKind::WaylandClient, false, {.focusLoss = true}, {.focusLoss = true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        const PopupClosing closing(platform::sessionWays(c.kind), someWatches());

        QWidget controls(nullptr, closing.windowFlags(PopupKind::Controls));
        closing.install(controls, PopupKind::Controls);
        EXPECT_EQ(controls.windowType() == Qt::Popup, c.controlsArePopup);
        EXPECT_EQ(closersOf(controls), c.controls);

        QWidget card(nullptr, closing.windowFlags(PopupKind::Card));
        closing.install(card, PopupKind::Card);
        EXPECT_NE(card.windowType(), Qt::Popup) << "a popup would take the click the card asks for";
        EXPECT_TRUE(card.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
        EXPECT_EQ(closersOf(card), c.card);
    }
}

TEST(PopupClosingTest, AWatchTheSessionCannotGiveIsLeftOut)
{
    const PopupClosing closing(platform::sessionWays(SessionKind::XClientOnWayland), {});
    QWidget card(nullptr, closing.windowFlags(PopupKind::Card));
    closing.install(card, PopupKind::Card);
    EXPECT_EQ(closersOf(card), (Closers{.focusLoss = true}));
}

} // namespace
