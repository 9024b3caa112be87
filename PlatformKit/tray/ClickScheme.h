// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PlatformKit/tray/TrayWatch.h"

#include <QString>

namespace platform {

// What the host does with the user's clicks on the item.
enum class ClickScheme {
    // Both clicks are passed on.
    Standard,
    // The left click is passed on; the right one opens the item's menu, whose
    // first entry is the right click's action (Xfce's and LXQt's panels).
    MenuOnRightClick,
    // Either single click opens the item's menu; only a double click is passed
    // on as the left click, and a middle click as the right one (GNOME Shell's
    // AppIndicator extension, with or without a menu).
    MenuOnEitherClick,
};

ClickScheme clickScheme(TrayRoad road, const QString& watcherProgram);

} // namespace platform
