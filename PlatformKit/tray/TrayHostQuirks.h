// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace platform {

// What a tray host does its own way, known by the program that owns the
// StatusNotifierWatcher, as /proc names it ("kded6"). A host not in the
// table has none of them.
struct TrayHostQuirks {
    // The watcher lives apart from the host that shows its items: Plasma's in
    // kded, up before plasmashell and on after it quits.
    bool watcherStandsApart = false;
    // The host passes a right click on as ContextMenu, and shows the item's
    // menu instead when it has one.
    bool passesRightClick = false;
    // The panel is dark whatever the application palette says.
    bool darkPanel = false;
    // Either single click opens the item's menu; only a double click is
    // passed on as the left click, and a middle click as the right one.
    bool menuOnEitherClick = false;
    // The host's XEmbed tray comes and goes with its watcher: alone, it is
    // only the moment between.
    bool xembedTrayGoesWithWatcher = false;

    bool operator==(const TrayHostQuirks&) const = default;
};

TrayHostQuirks trayHostQuirks(const QString& watcherProgram);

} // namespace platform
