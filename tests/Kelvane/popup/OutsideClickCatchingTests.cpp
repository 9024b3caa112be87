// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelvane/popup/OutsideClickCatching.h"

#include <QString>

#include <gtest/gtest.h>

namespace {

// The popover and the welcome card both go by this choice.
TEST(OutsideClickCatchingTest, TheCatcherFitsWhatTheSessionLetsTheProgramHear)
{
    using Kind = OutsideClickCatcherKind;
    // Each row gives whether the program runs as an X client on a Wayland session, the desktop
    // names joined by colons, and the catcher expected; without the X-on-Wayland case the answer
    // is None whatever the names.
    const struct {
        bool xClientOnWayland;
        const char16_t* desktops;
        Kind kind;
    } cases[] = {
        {false, u"GNOME", Kind::None},
        {false, u"KDE", Kind::None},
        {true, u"GNOME", Kind::UnderEveryWindow},
        {true, u"ubuntu:GNOME", Kind::UnderEveryWindow},
        {true, u"KDE", Kind::AboveEveryWindow},
        {true, u"", Kind::AboveEveryWindow},
        // Only the whole name counts.
        {true, u"GNOMEish:KDE", Kind::AboveEveryWindow},
    };
    for (const auto& c : cases) {
        // With X on Wayland, GNOME as a whole entry anywhere in the list gives UnderEveryWindow,
        // so "ubuntu:GNOME" counts. Any other list gives AboveEveryWindow, whether it is empty,
        // names KDE, or only holds GNOME inside a longer entry.
        EXPECT_EQ(outsideClickCatcherFor(c.xClientOnWayland, QStringView(c.desktops)), c.kind)
            << c.xClientOnWayland << " " << QStringView(c.desktops).toString().toStdString();
    }
}

} // namespace
